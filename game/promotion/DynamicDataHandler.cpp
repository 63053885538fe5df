/*
 * Fills a promotion panel with copies of the games on offer and rotates through them. Each
 * activation starts Spawn, which waits for the promotion data; an empty panel is then filled by
 * YesYes, which starts the rotation itself, while a filled one goes straight to ForDynamic.
 */
#include "game/promotion/DynamicDataHandler.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/promotion/InGamePromotion.h"
#include "game/promotion/rotation.h"

namespace qs::game {

void DynamicDataHandler::fields(Fields& f) {
    QS_SETTING(f, List4);
    QS_STATE(f, games);
    QS_STATE(f, temp);
}

void DynamicDataHandler::messages(Messages& m) {
    m.method("CallCrossPromotion", [this] { CallCrossPromotion(); })
        .method("Start222", [this] { Start222(); })
        .method("YesYes", [this] { YesYes(); })
        .routine("Spawn", [this] { return Spawn(); })
        .routine("ForDynamic", [this] { return ForDynamic(); });
}

void DynamicDataHandler::on_enable() { start_routine(Spawn()); }

Routine DynamicDataHandler::Spawn() {
    co_await wait_until([this] {
        // The service is looked up again on each check, so it may appear after the panel does.
        InGamePromotion* service = InGamePromotion::Instance(world());
        return service && service->promotiondataloaded;
    });
    // A panel with children was filled on an earlier activation.
    if (object().child_count() == 0) YesYes();
    else start_routine(ForDynamic());
}

void DynamicDataHandler::YesYes() {
    InGamePromotion* service = InGamePromotion::Instance(world());
    if (!service) return;
    temp = service->GetAllGames();
    // placement_ is a pointer to a member of myData, so one loop serves panels that each test a
    // different flag.
    for (const Ref<ItemGame>& item : temp)
        if (item && item->myData.*placement_)
            if (ItemGame* copy = copy_item(*item, object())) games.push_back(copy);
    // Left out copies stay where they were copied, as the template made them.
    std::erase_if(games, [&](const Ref<ItemGame>& g) {
        // Drops empty references and games whose bundle id is in List4 from the rotation.
        return !g || std::find(List4.begin(), List4.end(), g->myData.bundleId) != List4.end();
    });
    start_routine(ForDynamic());
}

Routine DynamicDataHandler::ForDynamic() {
    // The routine gets the address of games, not a copy, so the list must stay in place while it
    // runs.
    co_await rotate(&world(), &games, &object());
}

void DynamicDataHandler::CallCrossPromotion() { start_routine(ForDynamic()); }

void DynamicDataHandler::Start222() { YesYes(); }

QS_REGISTER_COMPONENT(DynamicDataHandler_mainMenuAD)
QS_REGISTER_COMPONENT(DynamicDataHandler_levelSelectionAD)
QS_REGISTER_COMPONENT(DynamicDataHandler_gamePauseAD)

}  // namespace qs::game
