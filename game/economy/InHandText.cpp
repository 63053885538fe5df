/*
 * Polls the player's counts every frame and rewrites the label beside it only when the chosen
 * count differs from the one last written.
 */
#include "game/economy/InHandText.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/core/playerPreferenceManagerScript.h"

namespace qs::game {

void InHandText::fields(Fields& f) { QS_ENUM(f, counter, {"coins", "simple", "c4"}); }

void InHandText::update() {
    auto* store = playerPreferenceManagerScript::instance.get();
    auto* text = object().get_component<Text>();
    if (!store || !text) return;
    int n = counter == Counter::coins    ? store->GetTotalGolds()
            : counter == Counter::simple ? store->GetTotalbomb1_InHand()
                                         : store->GetTotalc4_BombInHand();
    // written_ forces the first write; without it a count of -1 would match the starting shown_
    // and leave the label unwritten.
    if (written_ && n == shown_) return;
    static const char* const prefix[] = {"Coins =  ", "C1_Bomb =  ", "C4_Bomb =  "};
    text->text = prefix[static_cast<int>(counter)] + std::to_string(n);
    shown_ = n;
    written_ = true;
}

QS_REGISTER_COMPONENT(InHandText)

}  // namespace qs::game
