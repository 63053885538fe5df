#include <gtest/gtest.h>

#include <climits>

#include "engine/core/random.h"

namespace qs {
namespace {

// Whole-number ranges stay inside their limits even when the span is wider than an
// int holds; empty and reversed ranges answer their low end.
TEST(Random, WholeNumberRangesStayInsideTheirLimits) {
    struct Case {
        int min, max_exclusive;
    };
    for (Case c : {Case{0, 1}, Case{-3, 4}, Case{INT_MIN, INT_MAX}, Case{INT_MIN, 0}, Case{-1, INT_MAX},
                   Case{INT_MAX - 1, INT_MAX}}) {
        Random r(7);
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.min, c.max_exclusive);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max_exclusive;
            ASSERT_LT(v, c.max_exclusive) << c.min << ".." << c.max_exclusive;
        }
    }
    Random r(7);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, -5), 5);
}

}  // namespace
}  // namespace qs
