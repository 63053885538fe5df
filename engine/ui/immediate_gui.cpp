/*
 * Enabled drawers keep their handles in the world's member list, and draw() rebuilds the label
 * list by calling on_gui on those that still resolve. Each on_gui answers through label(), which
 * copies the text into the list, so labels stay readable until the next draw() clears them.
 */
#include "engine/ui/immediate_gui.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"

namespace qs {

void GuiDrawer::on_enable() { ImmediateGui::of(world()).add(*this); }

void GuiDrawer::on_disable() {
    if (auto* gui = world().service<ImmediateGui>()) gui->remove(*this);
}

namespace {
[[maybe_unused]] const bool gui_installed = World::register_service_system<ImmediateGui>(SystemOrder::drawing);
}  // namespace

ImmediateGui& ImmediateGui::of(World& world) { return *world.service<ImmediateGui>(); }

void ImmediateGui::add(GuiDrawer& d) {
    if (std::find(members_.begin(), members_.end(), d.handle()) == members_.end()) members_.push_back(d.handle());
}

void ImmediateGui::remove(GuiDrawer& d) { std::erase(members_, d.handle()); }

void ImmediateGui::draw(int width, int height) {
    width_ = width;
    height_ = height;
    labels_.clear();
    for (HandleId id : members_) {
        auto* d = static_cast<GuiDrawer*>(HandleTable::get().resolve(id));
        // A member may be gone or on its way out without having left the list, so it is skipped
        // here.
        if (!d || d->state().destroying || d->object().destroying()) continue;
        d->on_gui(*this);
    }
}

void ImmediateGui::label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    GuiLabel& l = labels_.emplace_back();
    l.rect = rect;
    l.style = style;
    // A 120-byte text keeps its first 95 bytes, and the nul goes to index 95, the array's last.
    const std::size_t n = std::min(text.size(), GuiLabel::kMaxText);
    std::memcpy(l.text.data(), text.data(), n);
    l.text[n] = '\0';
}

}  // namespace qs
