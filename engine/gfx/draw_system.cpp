/*
 * Keeps the list of drawables that are enabled in a world and has them write the frame's DrawList.
 * Members are held as handles, not pointers, and resolved again at each fill, so a stale one is
 * skipped. Drawables join and leave through on_enable and on_disable.
 */
#include "engine/gfx/draw_system.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace qs {

void Drawable::on_enable() { DrawSystem::of(world()).add(*this); }

void Drawable::on_disable() {
    // Unlike of(), this accepts a world without the service, and then there is nothing to leave.
    if (auto* sys = world().service<DrawSystem>()) sys->remove(*this);
}

namespace {
[[maybe_unused]] const bool drawing_installed = World::register_service_system<DrawSystem>(SystemOrder::drawing);
}  // namespace

DrawSystem& DrawSystem::of(World& world) { return *world.service<DrawSystem>(); }

void DrawSystem::add(Drawable& d) {
    // A second add changes nothing, so a drawable is drawn once and keeps its place.
    if (!contains(d)) members_.push_back(d.handle());
}

void DrawSystem::remove(Drawable& d) { std::erase(members_, d.handle()); }

bool DrawSystem::contains(const Drawable& d) const {
    return std::find(members_.begin(), members_.end(), d.handle()) != members_.end();
}

namespace {

// Asked to go at the end of this frame: already gone for the player.
const Drawable* showing(HandleId id) {
    // The cast relies on add(), which puts only handles of Drawables in members_.
    auto* d = static_cast<Drawable*>(HandleTable::get().resolve(id));
    return d && !d->state().destroying && !d->object().destroying() ? d : nullptr;
}

std::uint32_t count(std::size_t n) { return static_cast<std::uint32_t>(n); }

}  // namespace

void DrawSystem::fill(render::DrawList& list) const {
    list.clear();
    for (HandleId id : members_)
        if (const Drawable* d = showing(id)) d->draw(list);
}

void DrawSystem::fill(render::DrawFrame& frame) const {
    render::DrawList& list = frame.list;
    list.clear();
    frame.ranges.clear();
    for (HandleId id : members_) {
        const Drawable* d = showing(id);
        if (!d) continue;
        render::DrawRange r;
        // Widened before the shift, or the index would be lost: index 3, generation 2 gives
        // 0x0000000300000002.
        r.key = (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
        // Begins are taken before draw() and ends after it: with 4 meshes listed and 2 added, the
        // range is 4 to 6, end excluded.
        r.mesh_begin = count(list.meshes().size());
        r.beam_begin = count(list.beams().size());
        r.text_begin = count(list.texts().size());
        r.ring_begin = count(list.rings().size());
        d->draw(list);
        r.mesh_end = count(list.meshes().size());
        r.beam_end = count(list.beams().size());
        r.text_end = count(list.texts().size());
        r.ring_end = count(list.rings().size());
        frame.ranges.push_back(r);
    }
    frame.finish();
}

}  // namespace qs
