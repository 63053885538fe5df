// Laying out labels that point at things on the screen: each reads on a plate of its
// own, off the HUD and inside the screen, and those that cannot all read give way to
// the one that matters more.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/label_layout.h"

namespace qs {
namespace {

using M = LabelMode;

struct Case {
    std::string name;
    std::vector<LabelRequest> labels;
    std::vector<Rect> keep_out, soft;
    std::vector<M> modes;          ///< expected, label by label
    // Expected top of each plate relative to its tip's y ("above": negative). NaN: any.
    std::vector<float> lift_y;
};

constexpr float kAny = 1e9f;
const Rect kArea{0, 0, 720, 1480};
// A label 200 x 40 at (x, y); rules: gap 12, spacing 8, 3 steps, marker 44.
LabelRequest at(float x, float y, int priority = 0, float distance = 0, M last = M::hidden, Vec2 lift = {}) {
    return {{x, y}, {200, 40}, priority, distance, last, lift};
}

TEST(LabelLayout, EachReadsApartOffTheHudInsideTheScreenOrGivesWay) {
    const std::vector<Case> cases = {
        {"alone: above its point", {at(300, 600)}, {}, {}, {M::words}, {-52}},
        {"two at one point: the second one step up",
         {at(300, 600, 0, 10), at(300, 600, 0, 20)}, {}, {}, {M::words, M::words}, {-52, -100}},
        {"the nearer keeps the first spot whatever the order",
         {at(300, 600, 0, 20), at(300, 600, 0, 10)}, {}, {}, {M::words, M::words}, {-100, -52}},
        {"priority before distance",
         {at(300, 600, 0, 10), at(300, 600, 1, 90)}, {}, {}, {M::words, M::words}, {-100, -52}},
        {"at the top edge: below its point", {at(300, 40)}, {}, {}, {M::words}, {12}},
        {"a HUD strip over its first spot: the next step up",
         {at(300, 600)}, {{0, 540, 720, 20}}, {}, {M::words}, {-100}},
        {"HUD above and at its side: below",
         {at(300, 600)}, {{0, 300, 720, 290}}, {}, {M::words}, {12}},
        {"no step free: a marker on its point",
         {at(300, 600)}, {{0, 300, 720, 270}, {0, 630, 720, 400}}, {}, {M::marker}, {kAny}},
        {"marker spot covered too: not drawn",
         {at(300, 600)}, {{0, 300, 720, 280}, {0, 590, 720, 400}}, {}, {M::hidden}, {kAny}},
        {"the one further away gives way to a marker off the nearer one's plate",
         {at(300, 600, 0, 1), at(300, 640, 0, 2)}, {{0, 0, 720, 540}, {0, 663, 720, 400}}, {},
         {M::words, M::marker}, {-52, kAny}},
        {"nine at one point: eight spots read, the ninth would cover a plate and is not drawn",
         {at(300, 600, 0, 1), at(300, 600, 0, 2), at(300, 600, 0, 3), at(300, 600, 0, 4), at(300, 600, 0, 5),
          at(300, 600, 0, 6), at(300, 600, 0, 7), at(300, 600, 0, 8), at(300, 600, 0, 9)},
         {}, {},
         {M::words, M::words, M::words, M::words, M::words, M::words, M::words, M::words, M::hidden},
         {-52, -100, -148, -196, 12, 60, 108, 156, kAny}},
        {"a figure is kept clear while there is room", {at(300, 600)}, {}, {{250, 560, 100, 40}}, {M::words}, {-100}},
        {"and covered when there is none",
         {at(300, 600)}, {{0, 0, 720, 540}, {0, 612, 720, 900}}, {{0, 540, 720, 60}}, {M::words}, {-52}},
        {"words kept against a newcomer a little nearer: no trading places each frame",
         {at(300, 600, 0, 30, M::words, {-100, -52}), at(300, 600, 0, 10)}, {}, {}, {M::words, M::words}, {-52, -100}},
        {"but not against one much nearer",
         {at(300, 600, 0, 100, M::words, {-100, -52}), at(300, 600, 0, 10)}, {}, {}, {M::words, M::words}, {-100, -52}},
        {"a label that stepped up stays up while its first spot is taken",
         // The first spot is blocked; the next free spots are one up and below. It stood
         // below last frame, so it stays there.
         {at(300, 600, 0, 0, M::words, {-100, 12})}, {{0, 540, 720, 20}}, {}, {M::words}, {12}},
        {"its point under the HUD: not drawn", {at(300, 600)}, {{250, 590, 100, 20}}, {}, {M::hidden}, {kAny}},
        {"a plate at the side edge slides in", {at(20, 600)}, {}, {}, {M::words}, {-52}},
        {"nothing to measure: not drawn", {at(300, 600)}, {}, {}, {M::hidden}, {kAny}},
    };
    LabelLayout layout;
    for (Case c : cases) {
        if (c.name.starts_with("nothing")) c.labels[0].size = {0, 0};
        std::vector<LabelPlace> out(c.labels.size());
        layout.place(c.labels, kArea, c.keep_out, c.soft, out);
        for (std::size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(c.name + ", label " + std::to_string(i));
            EXPECT_EQ(out[i].mode, c.modes[i]);
            if (c.lift_y[i] != kAny) {
                EXPECT_FLOAT_EQ(out[i].rect.y - c.labels[i].tip.y, c.lift_y[i]);
            }
            if (out[i].mode == M::hidden) continue;
            const Rect& r = out[i].rect;
            EXPECT_TRUE(r.x >= kArea.x && r.y >= kArea.y && r.x + r.w <= kArea.w && r.y + r.h <= kArea.h);
            if (out[i].mode == M::words) {
                EXPECT_FLOAT_EQ(r.w, 200);
            }
            for (const Rect& k : c.keep_out) EXPECT_FALSE(overlaps(r, k));
            for (std::size_t j = 0; j < i; ++j)
                if (out[j].mode != M::hidden) {
                    EXPECT_FALSE(overlaps(r, out[j].rect)) << "with label " << j;
                }
        }
    }
}

}  // namespace
}  // namespace qs
