#pragma once
// Fills the renderer's draw list from the world's draw system, and finds the camera to
// look through. It knows no component that draws: those join the draw system
// themselves (engine/gfx/draw_system.h).

#include "engine/core/world.h"
#include "engine/input/ortho_camera.h"
#include "engine/render/camera.h"
#include "engine/render/draw_blend.h"
#include "engine/render/draw_list.h"

namespace qs::app {

class SceneDrawer {
public:
    // Rebuilds list from world (the list keeps its storage between frames).
    void fill(World& world, render::DrawList& list);
    // The view of the drawn camera (drawn_camera); a default view when the scene has none.
    render::Camera camera(World& world, float aspect);

    // Keeps the world's picture as it stands after a game frame, and the one before it
    // (once a game frame: the same frame again changes nothing).
    void capture(World& world, float aspect);
    // Whether the last capture shows the world's last game frame.
    bool current(const World& world) const { return frames_ > 0 && frame_ == world.frame_count(); }
    // The picture t of the way from the next-to-last capture to the last (1: the last),
    // into list; returns its camera.
    render::Camera blended(float t, render::DrawList& list);

private:
    render::DrawFrame before_, last_;
    int frames_ = 0;  ///< captures so far, counted up to two
    std::int64_t frame_ = 0;  ///< the world's game frame of the last capture
};

}  // namespace qs::app
