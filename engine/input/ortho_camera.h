#pragma once
// OrthoCamera: a camera with a parallel projection. Its object gives the view's
// position and rotation (looking along the object's +Z); the renderer reads view().
// When several are active, the one with the highest depth draws last, on top.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace qs {

class OrthoCamera : public Component {
    QS_COMPONENT(OrthoCamera)
public:
    float orthographic_size = 5;  ///< Half the height of the view. [Unit: m] [Limit: > 0]
    float near_clip = 0.3f;       ///< [Unit: m]
    float far_clip = 1000;        ///< [Unit: m] [Limit: > near_clip]
    Color background{0.19f, 0.30f, 0.47f, 1};
    int depth = 0;

    struct View {
        Vec3 position;
        Quat rotation;
        float half_height = 5;  ///< [Unit: m]
        float near_clip = 0.3f, far_clip = 1000;
    };

    void fields(Fields& f) override;
    // Lists itself in the world's Roster<OrthoCamera> while on.
    void on_enable() override;
    void on_disable() override;
    View view() const;
    // Half the height shown on a screen of this width over height. A landscape screen
    // of 4:3 or wider shows orthographic_size; a squarer or upright one keeps the width
    // a 4:3 one shows and sees further along its length, so a phone held upright sees
    // as much of the level across as one held sideways does, and more. [Unit: m]
    float half_height_for(float aspect) const;
    // The world point shown at a screen point, on the camera's near plane, for a
    // screen of the given size. [Unit: px]
    Vec3 screen_to_world(float x, float y, float width, float height) const;
    // Where a world point shows on a screen of the given size, seen from eye (the
    // camera's own position by default), and how many screen units a metre spans there.
    struct Projected {
        float x = 0, y = 0;
        float per_metre = 0;
    };
    Projected world_to_screen(Vec3 p, float width, float height) const { return world_to_screen(p, width, height, object().position()); }
    Projected world_to_screen(Vec3 p, float width, float height, Vec3 eye) const;
};

}  // namespace qs
