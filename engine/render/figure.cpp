#include "engine/render/figure.h"

#include <algorithm>

namespace qs::render {

namespace {

struct Frame {
    float r, head_r, body_h, head_y;
};

Frame frame_of(const FigureDesc& f) {
    Frame fr;
    fr.r = std::max(f.radius, 0.01f);
    fr.head_r = fr.r * 0.85f;
    // The head sinks a little into the body, as a neck would hide.
    fr.body_h = std::max(f.height - fr.head_r * 1.8f, 2 * fr.r);
    fr.head_y = fr.body_h + fr.head_r * 0.8f;
    return fr;
}

}  // namespace

FigureParts figure_parts(const FigureDesc& f) {
    const Frame fr = frame_of(f);
    auto place = [&](vec3 local, vec3 size) { return trs(f.position + f.rotation * local, f.rotation, size); };
    FigureParts p;
    p.body = place({0, fr.body_h * 0.5f, 0}, {2 * fr.r, fr.body_h * 0.5f, 2 * fr.r});  // the capsule mesh is 2 tall
    p.head = place({0, fr.head_y, 0}, {2 * fr.head_r, 2 * fr.head_r, 2 * fr.head_r});
    // The visor juts out past the face far enough to be seen from straight above.
    p.visor = place({0, fr.head_y + fr.head_r * 0.15f, fr.head_r * 1.0f}, {fr.head_r * 1.3f, fr.head_r * 0.4f, fr.head_r * 0.8f});
    return p;
}

void append_figure(DrawList& list, const FigureDesc& f) {
    FigureParts p = figure_parts(f);
    Material body{f.body};
    body.cast_shadows = f.cast_shadows;
    body.texture = f.pattern;
    body.texture_scale = {f.pattern_repeats, f.pattern_repeats};
    Material head{f.head};
    head.cast_shadows = f.cast_shadows;
    Material visor{f.marker};
    visor.cast_shadows = false;
    list.add_mesh(MeshShape::capsule, p.body, body);
    list.add_mesh(MeshShape::sphere, p.head, head);
    list.add_mesh(MeshShape::box, p.visor, visor);
    const Frame fr = frame_of(f);
    auto at = [&](vec3 local) { return f.position + f.rotation * local; };
    if (f.keep_visible) {
        for (float y : {0.15f, fr.body_h * 0.5f, fr.head_y}) list.add_focus(at({0, y, 0}));
        // One rounded stand-in for the whole figure, a little wider than its parts so
        // its front lies before them: where the figure is in view the stand-in fails the
        // depth test against the figure itself and never paints over it.
        const float wide = std::max(fr.r * 1.25f, fr.head_r * 1.5f);
        const float tall = fr.head_y + fr.head_r + 0.05f;
        Material shade{lerp(f.body, colour{1, 1, 1, 1}, 0.45f)};
        shade.tint.a = 0.75f;
        shade.unlit = true;
        shade.cast_shadows = false;
        shade.silhouette = true;
        list.add_mesh(MeshShape::capsule, trs(at({0, tall * 0.5f, 0}), f.rotation, {2 * wide, tall * 0.5f, 2 * wide}), shade);
    }
    if (f.accessory == FigureAccessory::none) return;

    Material extra{f.accessory_colour};
    extra.cast_shadows = false;
    auto add = [&](MeshShape shape, vec3 local, vec3 size, quat turn = {}) {
        list.add_mesh(shape, trs(at(local), f.rotation * turn, size), extra);
    };
    const float crown = fr.head_y + fr.head_r;
    switch (f.accessory) {
        case FigureAccessory::cap:
            add(MeshShape::cylinder, {0, crown - fr.head_r * 0.25f, 0}, {fr.head_r * 2.1f, fr.head_r * 0.35f, fr.head_r * 2.1f});
            add(MeshShape::box, {0, crown - fr.head_r * 0.35f, fr.head_r * 1.1f}, {fr.head_r * 1.4f, fr.head_r * 0.12f, fr.head_r * 0.9f});
            break;
        case FigureAccessory::crest:
            add(MeshShape::box, {0, crown, 0}, {fr.head_r * 0.35f, fr.head_r * 0.7f, fr.head_r * 2.2f});
            break;
        case FigureAccessory::backpack:
            add(MeshShape::box, {0, fr.body_h * 0.6f, -fr.r * 1.05f}, {fr.r * 1.5f, fr.body_h * 0.45f, fr.r * 0.8f});
            break;
        case FigureAccessory::horns:
            for (float side : {-1.0f, 1.0f})
                add(MeshShape::cone, {side * fr.head_r * 0.6f, crown - fr.head_r * 0.1f, 0},
                    {fr.head_r * 0.45f, fr.head_r * 0.9f, fr.head_r * 0.45f}, quat::axis_angle({0, 0, 1}, -side * 25.0f));
            break;
        case FigureAccessory::halo:
            add(MeshShape::cylinder, {0, crown + fr.head_r * 0.45f, 0}, {fr.head_r * 2.0f, fr.head_r * 0.08f, fr.head_r * 2.0f});
            break;
        case FigureAccessory::none: break;
    }
}

}  // namespace qs::render
