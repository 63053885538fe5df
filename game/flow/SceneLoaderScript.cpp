/*
 * Runs a scene load as a routine while a bar fills on unscaled time. A load begins in start or
 * through LoadScene; late_update advances t, and the routine scales the bar by it and lets the new
 * scene activate once the bar is nearly full. loading_ is set when a load is asked for and is not
 * cleared afterwards, so the component goes on reporting a load for the rest of its life.
 */
#include "game/flow/SceneLoaderScript.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace qs::game {

void SceneLoaderScript::fields(Fields& f) {
    QS_SETTING(f, AutomaticallyLoadScene);
    QS_SETTING(f, SceneNameToLoad);
    QS_SETTING(f, LoadingMenu);
    QS_SETTING(f, LoadingText);
    QS_SETTING(f, LoadingSlider);
    QS_STATE(f, t);
    QS_STATE(f, updatecheck);
}

void SceneLoaderScript::start() {
    if (AutomaticallyLoadScene) {
        loading_ = true;
        if (LoadingMenu) LoadingMenu->set_active(true);
        updatecheck = true;
        start_routine(LoadYourAsyncScene(SceneNameToLoad));
    } else if (!loading_) {
        // A manager on the same object may already have asked for a load in its own
        // start (a stage past the last one goes back to the menu); hiding the panel
        // and stopping the bar then would leave the load waiting for ever.
        if (LoadingMenu) LoadingMenu->set_active(false);
        updatecheck = false;
    }
}

void SceneLoaderScript::check(std::vector<std::string>& problems) const {
    // The slider is more than decoration: the routine releases the scene only in the branch that
    // reads its value.
    if (!LoadingMenu || !LoadingSlider || !LoadingText)
        problems.push_back("SceneLoaderScript: LoadingMenu, LoadingSlider and LoadingText must all be set");
    if (AutomaticallyLoadScene && SceneNameToLoad.empty())
        problems.push_back("SceneLoaderScript: loads by itself but SceneNameToLoad is empty");
}

void SceneLoaderScript::late_update() {
    if (updatecheck) t += static_cast<float>(world().unscaled_delta_time()) / 2.0f;
}

bool SceneLoaderScript::any_loading(const World& world) {
    std::vector<SceneLoaderScript*> loaders;
    world.find_components(loaders);
    for (const SceneLoaderScript* l : loaders)
        if (l->loading()) return true;
    return false;
}

void SceneLoaderScript::LoadScene(const std::string& name, bool start) {
    loading_ = true;
    if (LoadingMenu) LoadingMenu->set_active(true);
    updatecheck = start;
    start_routine(LoadYourAsyncScene(name));
}

// Takes the name by value because the routine outlives the call that passed it.
Routine SceneLoaderScript::LoadYourAsyncScene(std::string SceneName) {
    auto op = world().load_scene_async(SceneName);
    while (!op->done) {
        if (LoadingSlider) {
            // With minValue 0 and progress 0.9, t = 0.5 gives 0.45 and t = 1 gives 0.9, which
            // passes the test below.
            LoadingSlider->set_value(lerp(LoadingSlider->minValue, op->progress, clamp01(t)));
        }
        op->allow_scene_activation = false;
        if (LoadingSlider && LoadingSlider->value() >= 0.899f) {
            LoadingSlider->set_value(0.9f);
            if (LoadingText) LoadingText->text = " Done ";
            updatecheck = false;
            const double shown_until = world().unscaled_time() + 0.5;
            // The tiny tolerance keeps rounding in the clock from costing another frame.
            co_await wait_until([this, shown_until] { return world().unscaled_time() >= shown_until - 1e-9; });
            op->allow_scene_activation = true;
            co_await next_frame();
        } else {
            co_await next_frame();
        }
    }
}

QS_REGISTER_COMPONENT(SceneLoaderScript)

}  // namespace qs::game
