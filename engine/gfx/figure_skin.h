#pragma once
// The looks a figure can wear, by index: colours, a pattern on the body, its build and
// one accessory, chosen so that any two tell apart at a glance from the game's camera
// (the outline differs, not only the colour).

#include "engine/render/figure.h"

namespace qs {

struct FigureSkin {
    const char* name;
    render::colour body, head, marker;
    render::TextureKind pattern;   ///< none: plain
    float girth;                   ///< Times the figure's radius.
    float stature;                 ///< Times the figure's height.
    render::FigureAccessory accessory;
    render::colour accessory_colour;

    void apply(render::FigureDesc& figure) const;
};

constexpr int figure_skin_count = 6;

// The look of that index; null for -1 and any index outside the table.
const FigureSkin* figure_skin(int index);

}  // namespace qs
