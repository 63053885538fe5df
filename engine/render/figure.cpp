#include "engine/render/figure.h"

#include <algorithm>

namespace qs::render {

FigureParts figure_parts(const FigureDesc& f) {
    const float r = std::max(f.radius, 0.01f);
    const float head_r = r * 0.85f;
    // The head sinks a little into the body, as a neck would hide.
    const float body_h = std::max(f.height - head_r * 1.8f, 2 * r);
    const float head_y = body_h + head_r * 0.8f;
    auto place = [&](vec3 local, vec3 size) { return trs(f.position + f.rotation * local, f.rotation, size); };
    FigureParts p;
    p.body = place({0, body_h * 0.5f, 0}, {2 * r, body_h * 0.5f, 2 * r});  // the capsule mesh is 2 tall
    p.head = place({0, head_y, 0}, {2 * head_r, 2 * head_r, 2 * head_r});
    // The visor juts out past the face far enough to be seen from straight above.
    p.visor = place({0, head_y + head_r * 0.15f, head_r * 1.0f}, {head_r * 1.3f, head_r * 0.4f, head_r * 0.8f});
    return p;
}

void append_figure(DrawList& list, const FigureDesc& f) {
    FigureParts p = figure_parts(f);
    Material body{f.body};
    body.cast_shadows = f.cast_shadows;
    Material head{f.head};
    head.cast_shadows = f.cast_shadows;
    Material visor{f.marker};
    visor.cast_shadows = false;
    list.add_mesh(MeshShape::capsule, p.body, body);
    list.add_mesh(MeshShape::sphere, p.head, head);
    list.add_mesh(MeshShape::box, p.visor, visor);
}

}  // namespace qs::render
