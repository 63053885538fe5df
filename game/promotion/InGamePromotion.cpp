#include "game/promotion/InGamePromotion.h"

#include <algorithm>

#include "engine/core/background_work.h"
#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/promotion/CP_InstalledApps.h"
#include "game/promotion/promotion_services.h"
#include "platform/ads_consent.h"
#include "platform/bundled_url.h"

namespace qs::game {

namespace {
constexpr int kIconProblemsSaid = 3;
}  // namespace

void ref_ItemPromotionGame::invoke() {
    // A subscriber may subscribe others while it runs: call the ones there now.
    std::size_t n = subscribers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!subscribers_[i].owner) continue;
        auto fn = subscribers_[i].fn;
        fn();
    }
}

void InGamePromotion::fields(Fields& f) {
    QS_SETTING(f, IsGameForEighteenPlusUsers);
    QS_SETTING(f, item_Game);
    QS_STATE(f, url);
    QS_STATE(f, ref_games);
    // tocheck is left out: a list of flags has no field form, and its length is all it says.
    QS_STATE(f, data);
    QS_STATE(f, promotiondataloaded);
}

void InGamePromotion::messages(Messages& m) {
    m.routine("SendRequest", [this] { return SendRequest(); })
        .routine("justforwait", [this] { return justforwait(); })
        .method("Validate", [this] { Validate(); });
}

void InGamePromotion::awake() {
    const PromotionSettings& s = promotion_settings(*this);
    url = IsGameForEighteenPlusUsers ? s.eighteen_plus_url : s.three_plus_url;
    if (!s.url_override.empty()) url = s.url_override;
}

void InGamePromotion::start() { start_routine(SendRequest()); }

Routine InGamePromotion::SendRequest() {
    co_await wait_until([] { return CP_InstalledApps::installedAppChecked; });
    // The game's own bundled file needs no network.
    platform::NetworkReachability* net = network_reachability(*this);
    if (!platform::is_bundled_url(url) && !(net && net->reachable())) {
        Log::info("Error. Check internet connection!");
        co_return;
    }
    start_routine(DownloadData(url));
}

Routine InGamePromotion::DownloadData(std::string address) {
    platform::HttpClient* client = http_client(*this);
    if (!client) {
        Log::warning("No downloads in this run; promotion stays off");
        co_return;
    }
    auto request = client->get(address, promotion_settings(*this).data_limits);
    co_await await_download(*this, *client, *request);
    const platform::HttpResult& r = request->result();
    if (!r.ok) {
        Log::warning("The promotion data could not be downloaded from " + address + ": " + r.error);
        co_return;
    }
    if (says_no_promotion(r.body)) co_return;
    // Ten thousand records are tens of milliseconds of parsing: done beside the frames.
    struct Read {
        std::optional<PromotionFile> file;
        std::string problem;
    };
    auto reading = BackgroundWork::of(world()).post([text = r.body] {
        Read read;
        read.file = read_promotion_file(text, read.problem);
        return read;
    });
    co_await wait_until([&reading] { return reading.ready(); });
    auto [file, problem] = reading.take();
    if (!file) {
        Log::warning("The promotion data from " + address + " is not usable (" + problem + "); nothing is promoted");
        co_return;
    }
    if (file->mistyped_records > 0)
        Log::warning("The promotion data has values of the wrong type in " + std::to_string(file->mistyped_records) +
                     " record(s) (first: " + file->first_mistyped + "); they read as missing");
    data = std::move(file->games);
    OrganizedData(data);
}

void InGamePromotion::OrganizedData(const std::vector<GameAttributesServer>& records) {
    const PromotionSettings& settings = promotion_settings(*this);
    const std::string& own = settings.application_id;
    const std::size_t cap = static_cast<std::size_t>(std::max(1, settings.max_games));
    // Said once for the file, however many records it holds: a hostile or broken list
    // must not fill the log.
    int bad_ids = 0;
    std::string bad_examples;
    std::size_t dropped = 0;
    const auto& installed = CP_InstalledApps::Installed_gamesOnDevicePKGn;
    for (const GameAttributesServer& record : records) {
        if (record.bundleId == own) continue;
        // An installed game is never made an item, so no box can show it, whichever asks first.
        if (std::find(installed.begin(), installed.end(), record.bundleId) != installed.end()) continue;
        // The id goes into a store link: only a real package name is let through.
        if (!is_package_name(record.bundleId)) {
            if (bad_ids++ < 3) bad_examples += (bad_examples.empty() ? "'" : ", '") + for_log(record.bundleId) + "'";
            continue;
        }
        if (ref_games.size() >= cap) {
            ++dropped;
            continue;
        }
        if (!item_Game) {
            Log::warning("InGamePromotion has no item_Game template; no promotion items are made");
            break;
        }
        GameObject& copy = world().instantiate(*item_Game.object, &object());
        auto* item = copy.get_component<ItemGame>();
        if (!item) {
            Log::warning("The item_Game template carries no ItemGame; no promotion items are made");
            world().destroy(copy);
            break;
        }
        // Listed before its icon starts: an icon settled at once (a refused address) is
        // counted against the items there are.
        ref_games.push_back(item);
        item->Init(record);
    }
    if (bad_ids > 0)
        Log::warning(std::to_string(bad_ids) + " promoted game(s) left out: not a package name (" + bad_examples +
                     (bad_ids > 3 ? ", ..." : "") + ")");
    if (dropped > 0)
        Log::warning("The promotion data lists more games than are promoted: the first " + std::to_string(cap) + " are kept, " +
                     std::to_string(dropped) + " dropped");
    items_made_ = true;
    Validate();
    start_routine(justforwait());
}

bool InGamePromotion::take_icon_slot() {
    if (icon_downloads_ >= std::max(1, promotion_settings(*this).max_icon_downloads)) return false;
    ++icon_downloads_;
    return true;
}

void InGamePromotion::give_icon_slot() {
    if (icon_downloads_ > 0) --icon_downloads_;
}

void InGamePromotion::icon_problem(const std::string& text) {
    if (icon_problems_++ < kIconProblemsSaid) Log::warning(text);
}

bool InGamePromotion::remote_icons_allowed() {
    if (consented_ || consent_asked_frame_ == world().frame_count()) return consented_;
    consent_asked_frame_ = world().frame_count();
    if (platform::SettingsStore* store = world().service<platform::SettingsStore>())
        consented_ = platform::AdsConsent(*store).choice().value_or(false);
    return consented_;
}

Routine InGamePromotion::justforwait() {
    // Wall time, not game time: a menu paused at time scale 0 still gets its promotion.
    const double until = world().unscaled_time() + 5;
    co_await wait_until([this, until] { return world().unscaled_time() >= until - 1e-6; });
    promotiondataloaded = true;
}

std::vector<Ref<ItemGame>>& InGamePromotion::GetAllGames() {
    const auto& installed = CP_InstalledApps::Installed_gamesOnDevicePKGn;
    std::erase_if(ref_games, [&](const Ref<ItemGame>& item) {
        return !item || std::find(installed.begin(), installed.end(), item->myData.bundleId) != installed.end();
    });
    return ref_games;
}

ItemGame* InGamePromotion::GetItemGame() {
    // The featured box shows a game's icon alone: one whose icon failed has nothing to show.
    auto eligible = [](const Ref<ItemGame>& g) { return g && g->myData.status && g->icon_in(); };
    if (std::none_of(ref_games.begin(), ref_games.end(), eligible)) return nullptr;
    // Draw again until an eligible one comes up: every eligible item equally likely.
    for (;;) {
        int i = world().random().range(0, static_cast<int>(ref_games.size()));
        const Ref<ItemGame>& g = ref_games[static_cast<std::size_t>(i)];
        if (eligible(g)) return g.get();
    }
}

void InGamePromotion::SetBool(bool val) {
    tocheck.push_back(val);
    Validate();
}

void InGamePromotion::Validate() {
    // Icons settled while the items are still being made count once all are there.
    if (!items_made_ || all_icons_ready_ || tocheck.size() != ref_games.size()) return;
    all_icons_ready_ = true;
    if (icon_problems_ > kIconProblemsSaid)
        Log::warning("... and " + std::to_string(icon_problems_ - kIconProblemsSaid) + " more promotion icon(s) could not be used");
    if (!del_ItemPromotionGame.empty()) del_ItemPromotionGame.invoke();
}

QS_REGISTER_COMPONENT(InGamePromotion)

}  // namespace qs::game
