#pragma once
// Characters drawn from primitives: a capsule body, a sphere head and a visor on the side
// the figure faces, which is what a player reads from above to tell where a guard looks.
// A figure may wear a pattern on its body and one accessory, so that looks (skins) tell
// apart at a glance from the game's camera height.

#include <cstdint>

#include "engine/render/draw_list.h"

namespace qs::render {

// What sits on or behind a figure, read from above by its outline.
enum class FigureAccessory : std::uint8_t {
    none,
    cap,       ///< a flat disc on the crown with a peak ahead
    crest,     ///< a ridge from brow to nape
    backpack,  ///< a box on the back
    horns,     ///< two cones on the head
    halo,      ///< a thin ring floating over the head
};

struct FigureDesc {
    vec3 position;          ///< Between the feet.
    quat rotation;          ///< The figure faces its local +Z.
    float height = 1.8f;    ///< Feet to crown. [Unit: m] [Limit: > 2 * radius]
    float radius = 0.3f;    ///< Of the body. [Unit: m] [Limit: > 0]
    colour body{0.2f, 0.5f, 0.9f, 1};
    colour head{0.95f, 0.8f, 0.65f, 1};
    colour marker{0.08f, 0.08f, 0.1f, 1};
    TextureId pattern = 0;      ///< Drawn on the body, tinted by its colour; 0: plain.
    float pattern_repeats = 2;  ///< Repeats of the pattern round the body.
    FigureAccessory accessory = FigureAccessory::none;
    colour accessory_colour{0.1f, 0.1f, 0.1f, 1};
    bool cast_shadows = true;
    // Always seen: walls that hide it are drawn faded (focus points on its feet, body
    // and head), and where something still hides it its silhouette shows instead.
    bool keep_visible = false;
};

constexpr int figure_draw_count = 3;  // body, head, visor; an accessory and a silhouette add their own

// Where the parts sit for a figure; the visor's centre lies ahead of the head's.
struct FigureParts {
    mat4 body, head, visor;
};
FigureParts figure_parts(const FigureDesc& figure);

void append_figure(DrawList& list, const FigureDesc& figure);

}  // namespace qs::render
