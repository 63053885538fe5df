#pragma once
// Easing curves for tweens: t in 0..1 to progress in 0..1 (out_back overshoots on
// purpose). Data files name them: "linear", "in_quad", "out_quad", "in_out_quad",
// "in_cubic", "out_cubic", "in_out_cubic", "in_out_sine", "out_back".

#include "engine/core/fields.h"

namespace qs {

enum class Ease { linear, in_quad, out_quad, in_out_quad, in_cubic, out_cubic, in_out_cubic, in_out_sine, out_back };

float ease(Ease curve, float t);
const char* ease_name(Ease curve);

template <>
struct FieldTraits<Ease> {
    static constexpr FieldKind kind = FieldKind::text;  // a curve by name
    static bool read(const Value& v, Ease& out, Fields& f);
    static void write(Value& v, const Ease& in, Fields&);
};

}  // namespace qs
