#pragma once
// CameraProjection: the drawn camera's view as the UI's WorldToScreen, so world labels
// stand where the level shows the things they belong to.

#include "engine/ui/world_label.h"

namespace qs {

class OrthoCamera;

// The camera a frame is drawn through: the deepest active one (a close-up that takes
// over), the one tagged "MainCamera" first among equals; null when there is none.
OrthoCamera* drawn_camera(const World& world);

class CameraProjection : public WorldToScreen {
public:
    explicit CameraProjection(const World& world) : world_(world) {}
    bool project(Vec3 p, Vec2& at, float& per_metre) const override;
    // The figure the drawn camera follows.
    bool focus(Vec2& at) const override;

private:
    const World& world_;
};

}  // namespace qs
