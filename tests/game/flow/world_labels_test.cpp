// The switches' hints and the sleepers' marks on a phone: played through the level's
// solution on the three screen shapes, at every sampled moment no two labels cover each
// other, none covers a piece of the HUD or leaves the screen, and every word shown is at
// least 12 dp high. Measured with the window's font, as the painter lays them out.

#include "engine/render/ui_layer.h"
#include "engine/ui/keep_out.h"
#include "engine/ui/label_layout.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/world_label.h"
#include "tests/game/flow/shipped_screens.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;
using testing::Window;

using StageAtSize = std::tuple<int, Window>;

class WorldLabelsOnAPhone : public ::testing::TestWithParam<StageAtSize> {};

TEST_P(WorldLabelsOnAPhone, NoneCoversAnotherTheHudOrTheEdgeAndEachReads) {
    const auto& [stage, window] = GetParam();
    auto ui = testing::measuring_ui();
    ASSERT_TRUE(ui && ui->font());
    char script[64];
    std::snprintf(script, sizeof script, "content/levels/L%02d.solution", stage);
    GameRun run("GamePlay", stage, 1, script);
    ASSERT_TRUE(run.ok());
    UiScreen s = UiViewport::fit(static_cast<float>(window.w), static_cast<float>(window.h)).screen;
    run.world().set_service<UiScreen>(&s);

    WorldLabels labels;
    ScreenFrame hud;
    int samples = 0, worded = 0;
    int first_worded_at = -1;
    for (int t = 0; t < 120 * 4; ++t) {
        if (!run.runner().step(1.0 / 60.0)) break;
        for (int i = 1; i < 15; ++i) run.runner().step(1.0 / 60.0);
        labels.place(run.world(), *ui->font(), 1);
        hud.gather(run.world());
        ++samples;
        std::vector<const WorldLabel*> shown;
        for (const WorldLabel* l : labels.labels()) {
            if (l->mode == LabelMode::hidden) continue;
            const Rect r = l->rect();
            SCOPED_TRACE(l->object().path() + " at " + std::to_string(samples * 0.25) + " s");
            if (l->mode == LabelMode::words) {
                ++worded;
                if (first_worded_at < 0) first_worded_at = samples;
                EXPECT_GE(l->drawn_size, kMinTextSize);
            }
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= s.width && r.y + r.h <= s.height);
            for (const Rect& k : hud.keep_out()) EXPECT_FALSE(overlaps(r, k)) << "covers the HUD at " << k.x << ", " << k.y;
            for (const WorldLabel* o : shown) EXPECT_FALSE(overlaps(r, o->rect())) << "covers " << o->object().path();
            shown.push_back(l);
        }
    }
    EXPECT_GT(samples, 8);
    // The hints read within the level's first seconds (a point under the opening hint
    // strip waits for the camera to move), and not only then.
    EXPECT_GE(first_worded_at, 1);
    EXPECT_LE(first_worded_at, 16) << "first read at sample " << first_worded_at;
    EXPECT_GT(worded, 4);
    run.world().set_service<UiScreen>(nullptr);
}

std::string name(const ::testing::TestParamInfo<StageAtSize>& info) {
    const Window& w = std::get<1>(info.param);
    return "L" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(w.w) + "x" + std::to_string(w.h);
}

// The stages with the most labels at once: a door and an alarm switch by a guard (stage
// 35), two water tubes side by side (36), an alarm and a laser switch (42), two sleepers
// (18).
INSTANTIATE_TEST_SUITE_P(LabelHeavyStages, WorldLabelsOnAPhone,
                         ::testing::Combine(::testing::Values(34, 35, 41, 17),
                                            ::testing::Values(Window{1280, 720}, Window{720, 1480}, Window{2340, 1080})),
                         name);

}  // namespace
}  // namespace qs::game
