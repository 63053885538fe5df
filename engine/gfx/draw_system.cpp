#include "engine/gfx/draw_system.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace qs {

void Drawable::on_enable() { DrawSystem::of(world()).add(*this); }

void Drawable::on_disable() {
    if (auto* sys = world().service<DrawSystem>()) sys->remove(*this);
}

namespace {
[[maybe_unused]] const bool drawing_installed = World::register_service_system<DrawSystem>(SystemOrder::drawing);
}  // namespace

DrawSystem& DrawSystem::of(World& world) { return *world.service<DrawSystem>(); }

void DrawSystem::add(Drawable& d) {
    if (!contains(d)) members_.push_back(d.handle());
}

void DrawSystem::remove(Drawable& d) { std::erase(members_, d.handle()); }

bool DrawSystem::contains(const Drawable& d) const {
    return std::find(members_.begin(), members_.end(), d.handle()) != members_.end();
}

void DrawSystem::fill(render::DrawList& list) const {
    list.clear();
    for (HandleId id : members_) {
        auto* d = static_cast<Drawable*>(HandleTable::get().resolve(id));
        // Asked to go at the end of this frame: already gone for the player.
        if (!d || d->state().destroying || d->object().destroying()) continue;
        d->draw(list);
    }
}

}  // namespace qs
