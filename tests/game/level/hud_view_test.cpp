// The HUD never hides the way: replaying every level's solution on a landscape and an
// upright phone screen, at every frame that the gameplay camera draws and no full-screen
// panel is up, the player and the exit (while it shows) are clear of every piece of UI
// drawn over the level. The screens are laid out as the window lays them out.

#include <algorithm>
#include <filesystem>

#include "engine/core/roster.h"
#include "engine/input/camera_watch.h"
#include "engine/input/follow_camera.h"
#include "engine/input/ortho_camera.h"
#include "engine/ui/keep_out.h"
#include "engine/ui/ui_painter.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

using testing::shipped_levels;

struct Window {
    int w, h;
};

struct Drawn {
    Rect rect;
    const GameObject* object;
};

// What the UI draws over the level this frame: buttons, visible pictures and labels,
// and the keep-outs of what the platform draws (the ads banner).
void drawn_ui(GameObject& o, std::vector<Drawn>& out) {
    if (!o.active_in_hierarchy() || o.destroying()) return;
    if (auto* rt = o.get_component<RectTransform>()) {
        auto* b = o.get_component<Button>();
        auto* i = o.get_component<Image>();
        auto* t = o.get_component<Text>();
        auto* k = o.get_component<KeepOut>();
        bool shows = (b && b->enabled()) || (i && i->enabled() && i->color.a > 0) || (t && t->enabled() && !t->text.empty()) ||
                     (k && k->enabled());
        float alpha = 1;
        for (const GameObject* p = &o; p; p = p->parent())
            if (auto* g = p->get_component<CanvasGroup>()) alpha *= g->alpha;
        Rect r = rt->rect();
        if (shows && alpha > 0.05f && r.w > 1 && r.h > 1) out.push_back({r, &o});
    }
    for (const auto& c : o.children()) drawn_ui(*c, out);
}

// The camera the window draws through (as the scene drawer picks it).
const OrthoCamera* drawn_camera(World& world) {
    const OrthoCamera* pick = nullptr;
    if (const auto* cams = Roster<OrthoCamera>::of(world))
        for (const OrthoCamera* c : *cams) {
            if (!c) continue;
            if (!pick || c->depth > pick->depth ||
                (c->depth == pick->depth && c->object().compare_tag("MainCamera") && !pick->object().compare_tag("MainCamera")))
                pick = c;
        }
    return pick;
}

// What the camera was doing, for the failure message.
std::string camera_state(const OrthoCamera& cam, float x, float y, float r, Rect d) {
    auto* f = cam.object().get_component<FollowCamera>();
    char b[300];
    std::snprintf(b, sizeof b, " follow %d target %s p %.0f %.0f r %.0f rect %.0f %.0f %.0f %.0f size %.1f", f ? f->active_and_enabled() : -1,
                  f && f->target ? f->target->path().c_str() : "-", x, y, r, d.x, d.y, d.w, d.h, cam.orthographic_size);
    return b;
}

class HudView : public ::testing::TestWithParam<std::tuple<std::string, Window>> {};

TEST_P(HudView, PlayerAndExitStayClearOfTheHud) {
    const auto& [stem, window] = GetParam();
    const int stage = std::atoi(stem.c_str() + 1);
    GameRun run("GamePlay", stage, 1, "content/levels/" + stem + ".solution");
    ASSERT_TRUE(run.ok());
    if (stage >= 49) {
        run.settings().set_int("RetryLevelCheck", 1);
        run.settings().set_int("RetryLevel", stage);
    }
    UiScreen screen = UiViewport::fit(static_cast<float>(window.w), static_cast<float>(window.h)).screen;
    run.world().set_service<UiScreen>(&screen);
    const Rect full{0, 0, screen.width, screen.height};
    std::vector<Drawn> ui;
    std::vector<CameraWatch*> watched;
    int checked = 0, hidden = 0;
    std::string first;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        if (!run.runner().step(1.0 / 60.0)) break;
        const OrthoCamera* cam = drawn_camera(run.world());
        if (!cam || !cam->object().compare_tag("MainCamera")) continue;
        ui.clear();
        for (Scene* s : {&run.world().persistent_scene(), &run.world().active_scene()})
            for (const auto& r : s->roots()) drawn_ui(*r, ui);
        // A panel over the whole screen: the level is not being played.
        if (std::any_of(ui.begin(), ui.end(), [&](const Drawn& d) { return d.rect.w * d.rect.h > 0.8f * full.w * full.h; }))
            continue;
        watched.clear();
        run.world().find_components(watched);
        ++checked;
        for (CameraWatch* w : watched) {
            auto p = cam->world_to_screen(w->point(), full.w, full.h);
            float r = w->radius * p.per_metre;
            if (p.x + r <= 0 || p.x - r >= full.w || p.y + r <= 0 || p.y - r >= full.h) continue;  // out of view
            for (const Drawn& d : ui) {
                float dx = std::max({d.rect.x - p.x, 0.0f, p.x - (d.rect.x + d.rect.w)});
                float dy = std::max({d.rect.y - p.y, 0.0f, p.y - (d.rect.y + d.rect.h)});
                // A pixel of slack for rounding.
                if (dx * dx + dy * dy < (r - 1) * (r - 1)) {
                    if (hidden++ == 0)
                        first = w->object().path() + " under " + d.object->path() + " at frame " + std::to_string(frame) +
                                " (t " + std::to_string(run.runner().script_clock()) + " s)" + camera_state(*cam, p.x, p.y, r, d.rect);
                    break;
                }
            }
        }
    }
    EXPECT_GT(checked, 60) << "the gameplay camera hardly drew";
    EXPECT_EQ(hidden, 0) << hidden << " times hidden; first: " << first;
    EXPECT_TRUE(run.active("Hud/LevelCompletePanel")) << "the solution no longer wins on this screen";
    run.world().set_service<UiScreen>(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, HudView,
                         ::testing::Combine(::testing::ValuesIn(shipped_levels()), ::testing::Values(Window{1280, 720}, Window{720, 1480})),
                         [](const auto& info) {
                             const Window& w = std::get<1>(info.param);
                             return std::get<0>(info.param) + "_" + std::to_string(w.w) + "x" + std::to_string(w.h);
                         });

}  // namespace
}  // namespace qs::game
