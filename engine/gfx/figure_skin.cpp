/*
 * Holds a span over the program's table of looks, not a copy, and applies one look to a figure
 * description. The table is empty until set_figure_skins runs.
 */
#include "engine/gfx/figure_skin.h"

namespace qs {

namespace {

std::span<const FigureSkin>& installed() {
    static std::span<const FigureSkin> looks;
    return looks;
}

}  // namespace

void set_figure_skins(std::span<const FigureSkin> looks) { installed() = looks; }

int figure_skin_count() { return static_cast<int>(installed().size()); }

void FigureSkin::apply(render::FigureDesc& f) const {
    f.body = body;
    f.head = head;
    f.marker = marker;
    f.pattern = texture_id(pattern);
    // Multiplies, so the caller sets radius and height first: 0.3 with girth 1.2 gives 0.36.
    f.radius *= girth;
    f.height *= stature;
    f.accessory = accessory;
    f.accessory_colour = accessory_colour;
}

const FigureSkin* figure_skin(int index) {
    if (index < 0 || index >= figure_skin_count()) return nullptr;
    return &installed()[static_cast<std::size_t>(index)];
}

}  // namespace qs
