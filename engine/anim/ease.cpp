/*
 * Shapes tween progress with a chosen curve and converts curves to and from the names used in
 * data. The name table is indexed by the enum's value, so both must keep the same order. Progress
 * outside 0..1 is clamped before a curve sees it.
 */
#include "engine/anim/ease.h"

#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/math.h"

namespace qs {

namespace {

const char* const kNames[] = {"linear",    "in_quad",      "out_quad",    "in_out_quad", "in_cubic",
                              "out_cubic", "in_out_cubic", "in_out_sine", "out_back"};

}  // namespace

const char* ease_name(Ease curve) {
    auto i = static_cast<std::size_t>(curve);
    return i < std::size(kNames) ? kNames[i] : "linear";
}

bool FieldTraits<Ease>::read(const Value& v, Ease& out, Fields& f) {
    if (v.kind == Value::Kind::string)
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            if (v.text == kNames[i]) {
                out = static_cast<Ease>(i);
                return true;
            }
    // A failed read reports the full list of names and leaves out unchanged.
    std::string options;
    for (const char* n : kNames) options += std::string(options.empty() ? "" : ", ") + n;
    f.error(v, "expected a curve: one of " + options);
    return false;
}

void FieldTraits<Ease>::write(Value& v, const Ease& in, Fields&) { v = Value::make_string(ease_name(in)); }

float ease(Ease curve, float t) {
    t = clamp01(t);
    switch (curve) {
        case Ease::linear: return t;
        case Ease::in_quad: return t * t;
        case Ease::out_quad: return t * (2 - t);
        // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::in_out_quad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::in_cubic: return t * t * t;
        case Ease::out_cubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::in_out_cubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::in_out_sine: return 0.5f - 0.5f * std::cos(kPi * t);
        case Ease::out_back: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            // At t = 0, u is -1 and the terms cancel to 0; at t = 0.5 the result is about 1.09.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace qs
