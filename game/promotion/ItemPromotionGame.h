#pragma once
// Promotion boxes in the menus. An ItemPromotionGame waits for the service's
// all-icons-ready callback, then shows one featured game (static) or every promoted
// game in turn, 3 seconds each (dynamic). A CrossPromotionLoading box rotates the
// shared array that crossPromotionStaticData keeps, whose object outlives scenes.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"
#include "game/promotion/ItemGame.h"

namespace qs::game {

enum class PromotionType { Static = 0, Dynamic = 1 };

class ItemPromotionGame : public Component {
    QS_COMPONENT(ItemPromotionGame)
public:
    PromotionType mode = PromotionType::Static;
    std::vector<Ref<ItemGame>> games;
    Ref<ItemGame> game;
    Ref<CanvasGroup> parent;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void on_enable() override;

    // The service's callback.
    void Init();
    Routine ForStatic();
    Routine ForDynamic();
    void OnExit();

private:
    bool initialised_ = false;
};

class CrossPromotionLoading : public Component {
    QS_COMPONENT(CrossPromotionLoading)
public:
    int Num = 0;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void on_enable() override;

    Routine ForDynamic();
    void CallCrossPromotion();
};

class crossPromotionStaticData : public Component {
    QS_COMPONENT(crossPromotionStaticData)
public:
    // Shared by every instance and scene; nothing in the game fills it.
    static inline std::vector<Ref<GameObject>> CrossPromotionGames;

    // Keeps its object alive across scenes. Scenes that can be opened directly each
    // carry a copy of the promotion object; the first one stays, later copies go at
    // once, before anything under them wakes.
    void awake() override;
};

}  // namespace qs::game
