#pragma once
// A base for components of which one serves the whole game: `X : Singleton<X>`. The
// one is reached from anywhere through Instance: the registered one while it lives,
// else the first active one in the loaded scenes, else a new object made for it. Once
// the application has begun to quit, Instance hands out nothing (and says so), so
// teardown code cannot bring a fresh one to life.
//
// The state is per concrete type: two different T never share it. It lasts for the
// run; begin_run() puts it back as at program start (a process that hosts several
// runs, as the tests do).

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace qs::game {

template <class T>
class Singleton : public Component {
public:
    // The shared instance, found or made in world; nothing after the quit event.
    static T* Instance(World& world) {
        if (applicationIsQuitting) {
            Log::warning(std::string(T::static_type_name) +
                         " [Zuth.Singleton] is already destroyed. Returning null. Please check HasInstance first before "
                         "accessing instance in destructor.");
            return nullptr;
        }
        if (IsDestroyed()) instance = world.find_component<T>();
        if (IsDestroyed()) {
            // An ordinary object: it goes with the scene that is open now.
            GameObject& made = world.create_object(T::static_type_name);
            instance = made.template add_component<T>();
        }
        return instance.get();
    }
    static bool HasInstance() { return !IsDestroyed(); }
    // No instance, or one whose object is gone or going.
    static bool IsDestroyed() {
        T* t = instance.get();
        return !t || t->state().destroying || t->object().destroying();
    }

    // The creation hook: the first one registers; a later one removes its own object.
    void awake() override {
        if (!IsDestroyed() && instance.get() != this) {
            world().destroy(object());
            return;
        }
        instance = static_cast<T*>(this);
    }

    static void begin_run() {
        instance = nullptr;
        applicationIsQuitting = false;
    }

protected:
    // The quit hook.
    void on_application_quit() override {
        instance = nullptr;
        applicationIsQuitting = true;
        Log::info(std::string(T::static_type_name) + " [Zuth.Singleton] instance destroyed by the application's quit event.");
    }

    static inline Ref<T> instance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace qs::game
