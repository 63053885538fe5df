#pragma once
// Easing curves for tweens: t in 0..1 to progress in 0..1 (the back and elastic
// families overshoot on purpose).

namespace qs {

enum class Ease { linear, in_quad, out_quad, in_out_quad, in_cubic, out_cubic, in_out_cubic, in_out_sine, out_back };

// The names data files use, in the order of the enumeration.
#define QS_EASE_NAMES \
    { "linear", "in_quad", "out_quad", "in_out_quad", "in_cubic", "out_cubic", "in_out_cubic", "in_out_sine", "out_back" }

float ease(Ease curve, float t);

}  // namespace qs
