#include "game/economy/skin_looks.h"

#include <gtest/gtest.h>

namespace qs::game {
namespace {

// The game's six looks are what every figure wears by skin index, and each is its own
// look: two never share a body colour, nor an outline (accessory, pattern and build).
TEST(SkinLooks, SixLooksInstalledThatTellApart) {
    const auto looks = skin_looks();
    ASSERT_EQ(looks.size(), 6u);
    EXPECT_EQ(figure_skin_count(), 6);
    for (std::size_t a = 0; a < looks.size(); ++a) {
        EXPECT_EQ(figure_skin(static_cast<int>(a)), &looks[a]);
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            const FigureSkin& x = looks[a];
            const FigureSkin& y = looks[b];
            EXPECT_FALSE(x.body == y.body) << x.name << " / " << y.name;
            EXPECT_FALSE(x.accessory == y.accessory && x.pattern == y.pattern && x.girth == y.girth) << x.name << " / " << y.name;
        }
    }
}

}  // namespace
}  // namespace qs::game
