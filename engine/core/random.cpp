/*
 * Advances a 64-bit state by a multiply and an add and scrambles the old state into 32 output
 * bits. The other draws are made from that output, so a run repeats only if the same calls come in
 * the same order.
 */
#include "engine/core/random.h"

namespace qs {

void Random::set_seed(std::uint64_t seed) {
    state_ = 0;
    // An odd increment is needed for the state to pass through its full period.
    inc_ = (seed << 1u) | 1u;
    next_u32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next_u32();
}

std::uint32_t Random::next_u32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float Random::value() { return static_cast<float>(next_u32() >> 8) * (1.0f / 16777216.0f); }

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Rejection sampling keeps every value equally likely.
    std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    std::uint32_t r;
    do {
        // For a span of 10 the limit is 4294967290, and the six values from there up are drawn
        // again.
        r = next_u32();
    } while (r >= limit);
    // In 64 bits: the span may be wider than an int holds.
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace qs
