#pragma once
// The looks a figure can wear, by index: colours, a pattern on the body, its build and
// one accessory. The program installs its table of looks as it starts; the engine has
// none of its own.

#include <span>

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

// Installs the program's looks (a static table that outlives every figure), before any
// figure data is read.
void set_figure_skins(std::span<const FigureSkin> looks);
int figure_skin_count();

// The look of that index; null for -1 and any index outside the installed table.
const FigureSkin* figure_skin(int index);

}  // namespace qs
