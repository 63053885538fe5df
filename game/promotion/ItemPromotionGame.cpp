/*
 * Shows promoted games in menu boxes, working on copies of the service's items or on one shared
 * static array. A box subscribes when enabled and is filled once the icons have settled, either
 * with one random pick that fades into no rotation or with a list that rotates. The
 * cross-promotion box instead moves the shared objects under itself and starts rotating at once.
 * The keeper of that array makes sure a single instance survives scene changes.
 */
#include "game/promotion/ItemPromotionGame.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/promotion/InGamePromotion.h"
#include "game/promotion/rotation.h"

namespace qs::game {

void ItemPromotionGame::fields(Fields& f) {
    QS_ENUM(f, mode, {"Static", "Dynamic"});
    QS_SETTING(f, parent);
    QS_STATE(f, games);
    QS_STATE(f, game);
}

void ItemPromotionGame::messages(Messages& m) {
    m.method("Init", [this] { Init(); })
        .method("OnExit", [this] { OnExit(); })
        .routine("ForStatic", [this] { return ForStatic(); })
        .routine("ForDynamic", [this] { return ForDynamic(); });
}

void ItemPromotionGame::on_enable() {
    InGamePromotion* service = InGamePromotion::Instance(world());
    if (!service) return;
    // A box enabled by another subscriber during the callback lies past the count invoke took at
    // its start; the ready flag is already set by then, so the check below fills it.
    service->del_ItemPromotionGame.add(*this, [self = Ref<ItemPromotionGame>(this)] { self->Init(); });
    // The callback comes once, when the last icon is in; every start reaches the menus
    // after that (the bundled icons are in within a frame), so a box that was never
    // called would stay empty for good. One that opens late is called at once, once.
    if (service->all_icons_ready() && !initialised_) Init();
}

void ItemPromotionGame::Init() {
    initialised_ = true;
    if (mode == PromotionType::Static) {
        start_routine(ForStatic());
        return;
    }
    InGamePromotion* service = InGamePromotion::Instance(world());
    if (!service) return;
    // GetAllGames first drops destroyed and installed games from the service's own list. The box
    // takes copies, so the service's items stay under its object for other boxes to copy.
    for (const Ref<ItemGame>& item : service->GetAllGames())
        if (ItemGame* copy = item ? copy_item(*item, object()) : nullptr) games.push_back(copy);
    start_routine(ForDynamic());
}

Routine ItemPromotionGame::ForStatic() {
    InGamePromotion* service = InGamePromotion::Instance(world());
    ItemGame* pick = service ? service->GetItemGame() : nullptr;
    // There is no pick when no item has both a true status and its icon; the box then stays as it
    // was, with parent not shown.
    if (!pick) co_return;
    ItemGame* copy = copy_item(*pick, object());
    if (!copy) co_return;
    // Kept in the field so that OnExit can hide the copy later.
    game = copy;
    // The box has three children of its own; the copy goes first so it draws behind them.
    if (object().child_count() > 3) object().child(3).set_sibling_index(0);
    co_await wait(0.1);
    // Both references are tested after the wait, since either object may have been destroyed
    // meanwhile.
    if (parent) show(parent->object());
    if (game) show(game->object());
}

Routine ItemPromotionGame::ForDynamic() {
    // The rotation gets the list's address, not a copy, so games has to stay a member that lives
    // as long as the routine.
    co_await rotate(&world(), &games);
}

// Hides without destroying, so the copy remains under the box. Init leaves game unset in Dynamic
// mode, where parent alone is hidden.
void ItemPromotionGame::OnExit() {
    if (parent) hide(parent->object());
    if (game) hide(game->object());
}

void CrossPromotionLoading::fields(Fields& f) { QS_STATE(f, Num); }

void CrossPromotionLoading::messages(Messages& m) {
    m.method("CallCrossPromotion", [this] { CallCrossPromotion(); }).routine("ForDynamic", [this] { return ForDynamic(); });
}

void CrossPromotionLoading::on_enable() {
    auto& shared = crossPromotionStaticData::CrossPromotionGames;
    // Counts the array's entries, including references whose object is gone; the loop below skips
    // those.
    Num = static_cast<int>(shared.size());
    for (const Ref<GameObject>& o : shared)
        if (o) o->set_parent(&object(), false);
    start_routine(ForDynamic());
}

Routine CrossPromotionLoading::ForDynamic() {
    co_await rotate(&world(), &crossPromotionStaticData::CrossPromotionGames);
}

void CrossPromotionLoading::CallCrossPromotion() { start_routine(ForDynamic()); }

void crossPromotionStaticData::awake() {
    std::vector<crossPromotionStaticData*> all;
    world().find_components<crossPromotionStaticData>(all);
    // An instance gives way just to one already created and not on its way out. Without the second
    // test, a new copy could remove itself in favour of a dying one, leaving none.
    for (crossPromotionStaticData* other : all)
        if (other != this && other->state().created && !other->object().destroying()) {
            world().destroy(object());
            return;
        }
    world().dont_destroy_on_load(object());
}

QS_REGISTER_COMPONENT(ItemPromotionGame)
QS_REGISTER_COMPONENT(CrossPromotionLoading)
QS_REGISTER_COMPONENT(crossPromotionStaticData)

}  // namespace qs::game
