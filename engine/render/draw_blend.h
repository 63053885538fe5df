#pragma once
// The picture of a display frame that falls between two game frames: each game frame's
// draw list is kept with where every drawer's entries sit, and the display draws the
// pair blended, so a 120 or 144 Hz screen shows motion as smooth as its rate allows
// while the game still steps at its fixed frame. Only the picture is blended; the
// simulation never sees it.
//
// Entries are matched by the drawer that made them (its key) and their place among that
// drawer's entries; a drawer whose count changed (a trail that grew, a figure that
// changed its parts), one new this frame, or an entry that jumped farther than anything
// moves in one game frame (a respawn, a scene change), shows as it stands in the later
// frame. Particles are not matched: systems spawn and retire them every frame.

#include <cstdint>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace qs::render {

// Where one drawer's entries sit in a DrawList, under a key that names the drawer
// across frames.
struct DrawRange {
    std::uint64_t key = 0;
    std::uint32_t mesh_begin = 0, mesh_end = 0;
    std::uint32_t beam_begin = 0, beam_end = 0;
    std::uint32_t text_begin = 0, text_end = 0;
    std::uint32_t ring_begin = 0, ring_end = 0;
};

// One game frame's picture.
struct DrawFrame {
    DrawList list;
    std::vector<DrawRange> ranges;  ///< sorted by key
    Camera camera;

    // Sorts the ranges once the frame is filled.
    void finish();
};

struct BlendLimits {
    /// An entry that moved farther in one game frame jumped (respawn, teleport, scene
    /// change) and is not blended. [Unit: m] [Limit: > 0]
    float most_step = 1.5f;
    /// An entry that turned more than this in one game frame (a flip, a snapped pose) is
    /// not blended, since halfway through a big turn a blended matrix shrinks. [Unit: degrees]
    float most_turn = 45;
};

// Writes to out the picture t of the way from prev to cur (0: prev, 1: cur); out keeps
// its storage between frames. Returns the blended camera.
Camera blend(const DrawFrame& prev, const DrawFrame& cur, float t, DrawList& out, const BlendLimits& limits = {});

}  // namespace qs::render
