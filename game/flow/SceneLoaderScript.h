#pragma once
// Loads a scene in the background behind a loading panel. The new scene is held back
// until the bar has reached 0.9 and " Done " has shown for half a second, so the
// panel stays up for about two and a half seconds even when loading is instant. The
// panel's clock is the wall clock: a pause cannot hold a load half-way.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class SceneLoaderScript : public Component {
    QS_COMPONENT(SceneLoaderScript)
public:
    bool AutomaticallyLoadScene = false;
    std::string SceneNameToLoad;
    Ref<GameObject> LoadingMenu;
    Ref<Text> LoadingText;
    Ref<Slider> LoadingSlider;
    float t = 0;              ///< Display progress factor, 0.5 a second while updatecheck.
    bool updatecheck = false;

    void fields(Fields& f) override;
    void start() override;
    void late_update() override;
    void check(std::vector<std::string>& problems) const override;

    void LoadScene(const std::string& SceneNameToLoad, bool start);
    Routine LoadYourAsyncScene(std::string SceneName);

    // A scene is on its way in; nothing may pause the game meanwhile.
    bool loading() const { return loading_; }
    // Whether any loader of the open scenes is loading.
    static bool any_loading(const World& world);

private:
    bool loading_ = false;  ///< a load was asked for (by LoadScene or by itself)
};

}  // namespace qs::game
