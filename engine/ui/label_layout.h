#pragma once
// LabelLayout: where labels that point at things on the screen stand so that each reads.
// A label's plate goes above the point it belongs to; where that spot is taken (another
// label, a piece of the HUD, the screen's edge) it moves up or down in steps; where no
// step is free, the label that matters less (lower priority, then further from what the
// player looks at) gives way and shows as a small marker on its point, and where even
// that would cover something, it is not drawn; nor is one whose point the HUD covers (it
// would point into a button). Places to keep off only while there is
// room (the player's figure) are tried last.
//
// Knows nothing of what the labels say or belong to: the caller measures the plates.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/widgets.h"

namespace qs {

enum class LabelMode : std::uint8_t { hidden, words, marker };

struct LabelRequest {
    Vec2 tip;               ///< The point it belongs to. [Unit: reference px]
    Vec2 size;              ///< The plate with its words in full. [Unit: reference px]
    int priority = 0;       ///< Of two that cannot both read, the higher keeps its words.
    float distance = 0;     ///< From what the player looks at; nearer wins at equal priority. [Unit: reference px]
    LabelMode last = LabelMode::hidden;  ///< How it showed the frame before.
    Vec2 last_lift;         ///< Its plate's top-left from tip the frame before (words only).
};

struct LabelPlace {
    LabelMode mode = LabelMode::hidden;
    Rect rect;              ///< The plate, or the marker's square. [Unit: reference px]
};

struct LabelRules {
    float gap = 12;             ///< From the tip to the plate's near edge. [Unit: reference px]
    float spacing = 8;          ///< Kept between two labels. [Unit: reference px]
    int steps = 3;              ///< Moves of a plate's height away from its first spot, each way.
    float marker = 44;          ///< A marker's side. [Unit: reference px]
    // A label that showed its words keeps them against one as far again nearer, so two
    // labels at about the same distance do not trade places every frame.
    float keep_words = 60;      ///< [Unit: reference px]
};

class LabelLayout {
public:
    LabelLayout();
    // area: where labels may stand; keep_out: what none may cover; soft: what they keep
    // off while another spot is free. out has in's size.
    void place(std::span<const LabelRequest> in, const Rect& area, std::span<const Rect> keep_out,
               std::span<const Rect> soft, std::span<LabelPlace> out, const LabelRules& rules = {});

private:
    bool free(const Rect& r, const Rect& area, std::span<const Rect> keep_out, std::span<const Rect> soft,
              float spacing) const;
    std::vector<std::uint32_t> order_;
    std::vector<Rect> taken_;
};

bool overlaps(const Rect& a, const Rect& b);

}  // namespace qs
