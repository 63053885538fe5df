#pragma once
// Plain values crossing the navigation boundary; the runtime converts its own vectors
// field by field. Y is up; lengths in metres.

namespace qs::nav {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
};

}  // namespace qs::nav
