// The player's looks, by skin index: colours, a pattern on the body, its build and one
// accessory, chosen so that any two tell apart at a glance from the game's camera (the
// outline differs, not only the colour). Installed in the engine as the program starts.

#include "game/economy/skin_looks.h"

namespace qs::game {
namespace {

using render::FigureAccessory;
using render::TextureKind;

constexpr FigureSkin looks[] = {
    {"Runner", {0.18f, 0.44f, 0.84f, 1}, {0.95f, 0.81f, 0.66f, 1}, {0.09f, 0.13f, 0.17f, 1}, TextureKind::none, 1.0f, 1.0f,
     FigureAccessory::none, {0, 0, 0, 1}},
    {"Courier", {0.95f, 0.55f, 0.12f, 1}, {0.72f, 0.52f, 0.38f, 1}, {0.15f, 0.1f, 0.05f, 1}, TextureKind::stripes, 1.0f, 1.0f,
     FigureAccessory::cap, {0.85f, 0.15f, 0.12f, 1}},
    {"Hiker", {0.28f, 0.62f, 0.26f, 1}, {0.93f, 0.78f, 0.62f, 1}, {0.1f, 0.2f, 0.08f, 1}, TextureKind::checker, 1.2f, 0.95f,
     FigureAccessory::backpack, {0.5f, 0.32f, 0.16f, 1}},
    {"Punk", {0.12f, 0.12f, 0.14f, 1}, {0.9f, 0.74f, 0.6f, 1}, {0.95f, 0.2f, 0.6f, 1}, TextureKind::grid, 0.85f, 1.05f,
     FigureAccessory::crest, {0.98f, 0.2f, 0.62f, 1}},
    {"Imp", {0.78f, 0.12f, 0.14f, 1}, {0.88f, 0.35f, 0.3f, 1}, {0.1f, 0.02f, 0.02f, 1}, TextureKind::none, 1.1f, 0.85f,
     FigureAccessory::horns, {0.95f, 0.92f, 0.8f, 1}},
    {"Angel", {0.96f, 0.96f, 0.92f, 1}, {0.96f, 0.84f, 0.7f, 1}, {0.55f, 0.7f, 0.95f, 1}, TextureKind::none, 0.95f, 1.1f,
     FigureAccessory::halo, {1.0f, 0.85f, 0.25f, 1}},
};

[[maybe_unused]] const bool installed = (set_figure_skins(looks), true);

}  // namespace

std::span<const FigureSkin> skin_looks() { return looks; }

}  // namespace qs::game
