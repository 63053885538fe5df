#pragma once
// Collision layers: every collider sits on one of 32 layers (its object's layer) and a
// symmetric matrix says which layers meet. Ray casts select layers with a bit mask.

#include <array>
#include <cstdint>

namespace qs::physics {

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
/// Objects the designers hide from ray casts (line of sight, bomb checks).
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr std::uint32_t kDefaultRaycastMask = kAllLayers & ~(1u << kIgnoreRaycastLayer);

constexpr std::uint32_t layer_bit(int layer) { return 1u << (layer & (kLayerCount - 1)); }

class LayerMatrix {
public:
    constexpr LayerMatrix() { rows_.fill(kAllLayers); }

    /// Layers outside 0..31 are ignored: a bad layer must not switch off unrelated pairs.
    constexpr void set(int a, int b, bool collide) {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
        if (collide) {
            rows_[a] |= layer_bit(b);
            rows_[b] |= layer_bit(a);
        } else {
            rows_[a] &= ~layer_bit(b);
            rows_[b] &= ~layer_bit(a);
        }
    }
    constexpr bool collide(int a, int b) const { return (rows_[a & 31] & layer_bit(b)) != 0; }
    /// Layers that `layer` meets, as a mask.
    constexpr std::uint32_t row(int layer) const { return rows_[layer & 31]; }

private:
    std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace qs::physics
