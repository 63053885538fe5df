#pragma once
// The promotion data service: once the installed-apps scan is done it downloads the
// promotion file once, makes one promotion item per listed game (but this one) under
// its own object, and five seconds later reports its data loaded. Boxes and panels take
// their games from it through Instance.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "game/core/Singleton.h"
#include "game/promotion/GameAttributesServer.h"
#include "game/promotion/ItemGame.h"

namespace qs::game {

// The all-icons-ready callback's subscribers, each with the component it belongs to
// so that a destroyed one is no longer called.
class ref_ItemPromotionGame {
public:
    void add(Component& owner, std::function<void()> fn) { subscribers_.push_back({Ref<Component>(owner), std::move(fn)}); }
    bool empty() const { return subscribers_.empty(); }
    void invoke();

private:
    struct Subscriber {
        Ref<Component> owner;
        std::function<void()> fn;
    };
    std::vector<Subscriber> subscribers_;
};

class InGamePromotion : public Singleton<InGamePromotion> {
    QS_COMPONENT(InGamePromotion)
public:
    bool IsGameForEighteenPlusUsers = false;
    Prefab item_Game;
    std::string url;
    ref_ItemPromotionGame del_ItemPromotionGame;
    std::vector<Ref<ItemGame>> ref_games;
    std::vector<bool> tocheck;
    std::vector<GameAttributesServer> data;
    bool promotiondataloaded = false;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    // Replaces the base's creation hook (no duplicate check): picks the data file.
    void awake() override;
    void start() override;

    // The promoted games minus those installed, removed for good; the service's own list.
    std::vector<Ref<ItemGame>>& GetAllGames();
    // A random item whose status is true and whose icon came in, or nullptr when there is none.
    ItemGame* GetItemGame();
    void SetBool(bool val);
    void Validate();
    // Whether every item's icon has been in at once (the moment the callback fires).
    bool all_icons_ready() const { return all_icons_ready_; }
    void OrganizedData(const std::vector<GameAttributesServer>& records);

    Routine SendRequest();
    Routine DownloadData(std::string address);
    Routine justforwait();

    // The icons' share of the limits (PromotionSettings): a download slot, given back
    // when the download ends.
    bool take_icon_slot();
    void give_icon_slot();
    int icon_downloads() const { return icon_downloads_; }
    // Remote icons are fetched for a player who has said yes to the consent question;
    // the game's own bundled ones need no one's leave. Asked of the store once a frame.
    bool remote_icons_allowed();
    // An icon that failed: the first few are said as they come, the rest counted and
    // said together once every icon has settled.
    void icon_problem(const std::string& text);

private:
    bool all_icons_ready_ = false;
    bool items_made_ = false;
    int icon_downloads_ = 0;
    std::int64_t consent_asked_frame_ = -1;
    bool consented_ = false;
    int icon_problems_ = 0;
};

}  // namespace qs::game
