#pragma once
// The player's looks, which the engine's figures wear by skin index.

#include <span>

#include "engine/gfx/figure_skin.h"

namespace qs::game {

std::span<const FigureSkin> skin_looks();

}  // namespace qs::game
