#pragma once
// A line that answers a tap which cannot do what the player hoped: a skin not bought
// yet, a pack the coins do not reach. It shows the words in place of a line's own
// (a heading, a hint) with the exclamation sound, and puts the line's words back after
// a while; a later tap shows its own words for the full time.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class TapNotice : public Component {
    QS_COMPONENT(TapNotice)
public:
    Ref<Text> Message;
    float Seconds = 2.5f;  ///< How long the words stay. [Unit: s] [Limit: > 0]

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void on_disable() override;

    void Say(std::string_view words);

private:
    Routine Clear();
    RoutineId clearing_{};
    std::string own_words_;
    bool saying_ = false;
};

// Says the words through the TapNotice on that object, if it has one.
void say_on(GameObject& where, std::string_view words);

}  // namespace qs::game
