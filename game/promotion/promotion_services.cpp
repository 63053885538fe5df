#include "game/promotion/promotion_services.h"

#include "engine/core/world.h"
#include "game/promotion/CP_InstalledApps.h"
#include "game/promotion/InGamePromotion.h"
#include "game/promotion/ItemPromotionGame.h"
#include "platform/bundled_url.h"

#ifndef QS_PROMOTION_URL_THREE_PLUS
#define QS_PROMOTION_URL_THREE_PLUS "content:promotion/QVData_ThreePlus.txt?dl=1"
#endif
#ifndef QS_PROMOTION_URL_EIGHTEEN_PLUS
#define QS_PROMOTION_URL_EIGHTEEN_PLUS "content:promotion/QVData_EighteenPlus.txt?dl=1"
#endif
#ifndef QS_APPLICATION_ID
#define QS_APPLICATION_ID "com.quietstep.game"
#endif

namespace qs::game {

PromotionSettings PromotionSettings::from_build() {
    PromotionSettings s;
    s.three_plus_url = QS_PROMOTION_URL_THREE_PLUS;
    s.eighteen_plus_url = QS_PROMOTION_URL_EIGHTEEN_PLUS;
    s.application_id = QS_APPLICATION_ID;
    return s;
}

platform::HttpClient* http_client(const Component& from) { return from.world().service<platform::HttpClient>(); }
platform::NetworkReachability* network_reachability(const Component& from) {
    return from.world().service<platform::NetworkReachability>();
}
platform::InstalledPackages* installed_packages(const Component& from) { return from.world().service<platform::InstalledPackages>(); }

const PromotionSettings& promotion_settings(const Component& from) {
    if (const auto* s = from.world().service<PromotionSettings>()) return *s;
    static const PromotionSettings build = PromotionSettings::from_build();
    return build;
}

bool icon_address_allowed(std::string_view icon_url, std::string_view data_file_url) {
    if (platform::is_http_url(icon_url)) return true;
    return platform::is_bundled_url(icon_url) && platform::is_bundled_url(data_file_url);
}

Routine await_download(Component& owner, platform::HttpClient& client, const platform::HttpRequest& request) {
    World& world = owner.world();
    co_await wait_until([&] {
        client.poll(world.frame_count());
        return request.done();
    });
}

void reset_promotion_state() {
    CP_InstalledApps::Installed_gamesOnDevicePKGn.clear();
    CP_InstalledApps::installedAppChecked = false;
    InGamePromotion::begin_run();
    crossPromotionStaticData::CrossPromotionGames.clear();
}

}  // namespace qs::game
