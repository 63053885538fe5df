#pragma once
// The one seedable random generator of a world (PCG32), so a run repeats exactly.

#include <cstdint>

namespace qs {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { set_seed(seed); }
    void set_seed(std::uint64_t seed);

    std::uint32_t next_u32();
    // Uniform in [0, 1).
    float value();
    // Uniform whole number in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive);
    // Uniform in [min, max].
    float range(float min, float max);

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 1;
};

}  // namespace qs
