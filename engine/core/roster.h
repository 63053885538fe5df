#pragma once
// Roster<T>: the enabled, active components of one kind in a world, in the order they
// were switched on. The app reaches a few kinds every frame (the cameras it draws
// through, the motor it steers); they list themselves here so that nothing walks the
// scene and tests every component's type to find them.
//
//   // in the component's file:
//   QS_ROSTER(OrthoCamera)
//   void OrthoCamera::on_enable() { Roster<OrthoCamera>::join(*this); }
//   void OrthoCamera::on_disable() { Roster<OrthoCamera>::leave(*this); }
//   // each frame:
//   if (auto* cams = Roster<OrthoCamera>::of(world)) for (OrthoCamera* c : *cams) ...

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace qs {

template <class T>
class Roster : public WorldSystem {
public:
    Roster() { members_.reserve(8); }

    // The world's roster; null in a world made before the kind registered one.
    static Roster* of(const World& world) { return world.service<Roster>(); }
    static void join(T& c) {
        if (Roster* r = of(c.world()))
            if (std::find(r->members_.begin(), r->members_.end(), c.handle()) == r->members_.end())
                r->members_.push_back(c.handle());
    }
    static void leave(T& c) {
        if (Roster* r = of(c.world())) std::erase(r->members_, c.handle());
    }
    // Installs a roster in every world made from now on (QS_ROSTER does it).
    static bool install_everywhere() {
        return World::register_service_system<Roster>(SystemOrder::drawing);
    }

    std::size_t size() const { return members_.size(); }
    // A member leaves before it is destroyed, so every handle here resolves.
    T* operator[](std::size_t i) const { return static_cast<T*>(HandleTable::get().resolve(members_[i])); }

    class iterator {
    public:
        iterator(const Roster& r, std::size_t i) : r_(r), i_(i) {}
        T* operator*() const { return r_[i_]; }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

    private:
        const Roster& r_;
        std::size_t i_;
    };
    iterator begin() const { return {*this, 0}; }
    iterator end() const { return {*this, members_.size()}; }

private:
    std::vector<HandleId> members_;
};

#define QS_ROSTER(Type) \
    [[maybe_unused]] static const bool qs_roster_installed_##Type = ::qs::Roster<Type>::install_everywhere();

}  // namespace qs
