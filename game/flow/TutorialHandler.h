#pragma once
// A tutorial level's switch: until its tutorial has been completed once, the level
// shows its tutorial objects (step zones, arrows, hint panels) and hides its level
// objects; from the load after the last step zone was reached, the other way round.
// Each tutorial has its own stored key, so tutorials are completed one by one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class TutorialHandler : public Component {
    QS_COMPONENT(TutorialHandler)
public:
    std::string TypePrefsStringForThisLev;       ///< stored key: 1 once this tutorial is done
    std::vector<Ref<GameObject>> TutorialsObjects;  ///< shown while the tutorial runs
    std::vector<Ref<GameObject>> LevelObjects;      ///< shown once it has been completed
    std::int32_t IsTutorialActive = 0;           ///< the key's value when it became active (0: runs)

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;

    // The last step was reached. The tutorial counts as done once the level is won (at
    // once in a scene without an exit): a player who dies after the last step meets the
    // lesson again.
    void MarkDone();

private:
    Routine MarkDoneOnWin();
    bool marking_ = false;
};

}  // namespace qs::game
