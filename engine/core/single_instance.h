#pragma once
// The one instance of a component class that the game reaches from anywhere (the
// progress store, the audio player, the gameplay manager):
//
//   class AudioManager : public Component {
//       static inline SingleInstance<AudioManager> instance;
//       void awake() override { if (!instance) instance = this; }
//   };
//   if (auto* audio = AudioManager::instance.use()) audio->PlaySound(name);
//
// An absent instance is answered, never dereferenced: get() gives nullptr, and use()
// also says so in the log, once, until an instance is set again. A slot empties itself
// when the world its instance lived in is torn down, so nothing of one world (one run,
// one test) is seen from the next.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace qs {

class World;

// What the world's teardown sees of every slot.
class InstanceSlot {
public:
    // Empties every slot whose instance belongs to world.
    static void clear_world(const World& world);

protected:
    InstanceSlot();
    ~InstanceSlot();
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    virtual void clear() = 0;
    const World* world_ = nullptr;  ///< where the instance lives; null when empty

private:
    InstanceSlot* next_ = nullptr;
};

template <class T>
class SingleInstance : public InstanceSlot {
public:
    SingleInstance() = default;

    // The instance, or nullptr.
    T* get() const { return ref_.get(); }
    // The instance, or nullptr after saying (once) that the caller goes without it.
    T* use() const {
        if (T* t = get()) return t;
        if (!warned_) {
            warned_ = true;
            Log::warning(std::string("No ") + T::static_type_name + " is there; what needs it is skipped");
        }
        return nullptr;
    }
    explicit operator bool() const { return ref_.alive(); }
    operator Ref<T>() const { return ref_; }

    SingleInstance& operator=(T* instance) {
        ref_ = instance;
        warned_ = false;
        world_ = instance ? &instance->object().world() : nullptr;
        return *this;
    }
    SingleInstance& operator=(std::nullptr_t) {
        clear();
        return *this;
    }

    bool operator==(const T* p) const { return get() == p; }
    bool operator==(const Ref<T>& r) const { return get() == r.get(); }

private:
    void clear() override {
        ref_ = nullptr;
        world_ = nullptr;
        warned_ = false;
    }

    Ref<T> ref_;
    mutable bool warned_ = false;
};

}  // namespace qs
