#pragma once
// Characters drawn from primitives: a capsule body, a sphere head and a visor on the side
// the figure faces, which is what a player reads from above to tell where a guard looks.

#include "engine/render/draw_list.h"

namespace qs::render {

struct FigureDesc {
    vec3 position;          ///< Between the feet.
    quat rotation;          ///< The figure faces its local +Z.
    float height = 1.8f;    ///< Feet to crown. [Unit: m] [Limit: > 2 * radius]
    float radius = 0.3f;    ///< Of the body. [Unit: m] [Limit: > 0]
    colour body{0.2f, 0.5f, 0.9f, 1};
    colour head{0.95f, 0.8f, 0.65f, 1};
    colour marker{0.08f, 0.08f, 0.1f, 1};
    bool cast_shadows = true;
};

constexpr int figure_draw_count = 3;  // body, head, visor

// Where the parts sit for a figure; the visor's centre lies ahead of the head's.
struct FigureParts {
    mat4 body, head, visor;
};
FigureParts figure_parts(const FigureDesc& figure);

void append_figure(DrawList& list, const FigureDesc& figure);

}  // namespace qs::render
