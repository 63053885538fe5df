#pragma once
// Fills the renderer's draw list from the world's draw system, and finds the camera to
// look through. It knows no component that draws: those join the draw system
// themselves (engine/gfx/draw_system.h).

#include "engine/core/world.h"
#include "engine/input/ortho_camera.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace qs::app {

class SceneDrawer {
public:
    // Rebuilds list from world (the list keeps its storage between frames).
    void fill(World& world, render::DrawList& list);
    // The camera of the first active orthographic camera (the one tagged "MainCamera"
    // first); a default view when the scene has none.
    render::Camera camera(World& world, float aspect);
};

}  // namespace qs::app
