// A phone whose notch and home bar cover the window's edges (a 48 dp notch at the top
// held upright, on the left side held sideways, a 34 dp home bar at the bottom): every
// button and label of every panel, shown or not yet shown, lies inside the safe area;
// so do the world labels, and the camera keeps the player out from under the notch.

#include "engine/input/camera_watch.h"
#include "engine/input/camera_projection.h"
#include "engine/render/ui_layer.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/world_label.h"
#include "tests/game/flow/shipped_screens.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;
using testing::Window;

struct Notched {
    Window window;
    Insets insets;  ///< [Unit: dp]
};

using SceneNotched = std::tuple<std::string, Notched>;

bool inside(const Rect& r, const Rect& safe) {
    return r.x >= safe.x - 0.5f && r.y >= safe.y - 0.5f && r.x + r.w <= safe.x + safe.w + 0.5f &&
           r.y + r.h <= safe.y + safe.h + 0.5f;
}

class SafeArea : public ::testing::TestWithParam<SceneNotched> {};

TEST_P(SafeArea, NoControlOrTextInsideAnInset) {
    const auto& [scene, phone] = GetParam();
    UiScreen s = UiViewport::fit(static_cast<float>(phone.window.w), static_cast<float>(phone.window.h), 0, phone.insets).screen;
    const Rect safe = safe_rect(s);
    // The layouts hold on 720 reference px across the safe area's shorter side.
    EXPECT_GT(s.inset_top + s.inset_left, 90);
    EXPECT_GT(s.inset_bottom, 60);
    EXPECT_GE(std::min(safe.w, safe.h), kMinScreenSide - 0.5f);

    GameRun run(scene, scene == "GamePlay" ? std::optional<int>(34) : std::nullopt, 1,
                scene == "GamePlay" ? "content/levels/L34.solution" : "");
    ASSERT_TRUE(run.ok());
    testing::lay_out_on(run, s);
    int checked = 0;
    auto check = [&](const GameObject& o) {
        const auto* rt = o.get_component<RectTransform>();
        if (!rt || o.path().rfind("Promotion/Service", 0) == 0) return;
        const Rect r = rt->rect();
        if (r.w <= 1 || r.h <= 1) return;  // a collapsed placeholder
        ++checked;
        EXPECT_TRUE(inside(r, safe)) << o.path() << " at " << r.x << ", " << r.y << " size " << r.w << " x " << r.h;
    };
    std::vector<Button*> buttons;
    std::vector<Text*> labels;
    run.world().find_components(buttons, true);
    run.world().find_components(labels, true);
    for (const Button* b : buttons) check(b->object());
    for (const Text* t : labels)
        if (!t->text.empty()) check(t->object());
    EXPECT_GT(checked, 3);

    if (scene == "GamePlay") {
        auto ui = testing::measuring_ui();
        ASSERT_TRUE(ui && ui->font());
        WorldLabels world_labels;
        CameraProjection view(run.world());
        const CameraWatch* player = run.world().find_with_tag("Player")->get_component<CameraWatch>();
        ASSERT_NE(player, nullptr);
        int shown = 0;
        // Through the solution, twice a second: the labels, and the player's figure once the
        // camera has caught up with the start.
        for (int sample = 0; sample < 40; ++sample) {
            run.seconds(0.5);
            world_labels.place(run.world(), *ui->font(), 1);
            for (const WorldLabel* l : world_labels.labels()) {
                if (l->mode == LabelMode::hidden) continue;
                ++shown;
                EXPECT_TRUE(inside(l->rect(), safe)) << l->object().path() << " at " << sample * 0.5 << " s";
            }
            Vec2 at;
            float per_metre = 0;
            if (sample < 4 || !player->object().active_in_hierarchy() || !view.project(player->point(), at, per_metre)) continue;
            const float r = player->radius * per_metre;
            EXPECT_TRUE(inside({at.x - r, at.y - r, 2 * r, 2 * r}, safe)) << "the player at " << sample * 0.5 << " s: " << at.x << ", " << at.y << " r " << r;
        }
        EXPECT_GT(shown, 0);
    }
    run.world().set_service<UiScreen>(nullptr);
}

std::string name(const ::testing::TestParamInfo<SceneNotched>& info) {
    const Window& w = std::get<1>(info.param).window;
    return std::get<0>(info.param) + "_" + std::to_string(w.w) + "x" + std::to_string(w.h);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, SafeArea,
                         ::testing::Combine(::testing::Values("Startup", "MainMenu", "GamePlay"),
                                            ::testing::Values(Notched{{720, 1480}, {0, 48, 0, 34}},
                                                              Notched{{2340, 1080}, {48, 0, 0, 34}})),
                         name);

}  // namespace
}  // namespace qs::game
