#pragma once
// Start-up: asks for advertising consent once, initialises the ads package and opens
// the scene that follows start-up. Later starts show nothing and go straight on.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class ConsentScript : public Component {
    QS_COMPONENT(ConsentScript)
public:
    int nextSceneIndex = 1;
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    Ref<GameObject> dialog;  ///< The first child of this object, taken at start.

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;

    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();
};

}  // namespace qs::game
