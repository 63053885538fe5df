#pragma once
// Drawing as a world system. Every renderer component is a Drawable: it joins the
// world's DrawSystem while it is enabled and its object is active, and leaves when
// either stops or it is destroyed, as colliders do with the physics system. Once a
// frame the app asks the system for the frame's DrawList and knows nothing of the
// components that filled it, so a new visual is one new Drawable in this folder.
//
// Order: members draw in the order they joined. The renderer sorts meshes itself;
// sprites of one kind (rings, beams, texts) keep this order.

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/render/draw_blend.h"
#include "engine/render/draw_list.h"

namespace qs {

class Drawable : public Component {
public:
    // Adds what it shows now to list. Called once a frame while it is a member, so it
    // must not allocate once the list has grown to the level's size.
    virtual void draw(render::DrawList& list) const = 0;

    // Joining and leaving; a drawable that overrides these calls them.
    void on_enable() override;
    void on_disable() override;
};

class DrawSystem : public WorldSystem {
public:
    DrawSystem() { members_.reserve(256); }

    // The draw system every world installs (see SystemOrder).
    static DrawSystem& of(World& world);

    void add(Drawable& d);
    void remove(Drawable& d);
    bool contains(const Drawable& d) const;
    std::size_t size() const { return members_.size(); }

    // Rebuilds list from every member (the list keeps its storage between frames).
    void fill(render::DrawList& list) const;
    // The same, with where each member's entries sit, so the frame can be blended with
    // the next one (keyed by the member's handle, which no later drawer reuses).
    void fill(render::DrawFrame& frame) const;

private:
    std::vector<HandleId> members_;
};

}  // namespace qs
