/*
 * Supplies promotion with its settings and platform services, and decides which icon addresses may
 * be fetched. The getters look in the world of the component they are given, and the settings fall
 * back to the build's values when that world has none. Icon addresses are compared by origin,
 * which url_origin first brings to one form so that plain string equality is enough.
 */
#include "game/promotion/promotion_services.h"

#include <algorithm>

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
#ifndef QS_PROMOTION_ICON_HOSTS
#define QS_PROMOTION_ICON_HOSTS ""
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
    const std::string_view hosts = QS_PROMOTION_ICON_HOSTS;
    // Splits at commas and trims spaces. For "one, two" the first comma is at 3, so the next
    // search starts at 4; it finds none, the end is taken as 8, and start becomes 9, which ends
    // the loop.
    for (std::size_t start = 0; start < hosts.size();) {
        std::size_t comma = std::min(hosts.find(',', start), hosts.size());
        std::string_view host = hosts.substr(start, comma - start);
        while (!host.empty() && host.front() == ' ') host.remove_prefix(1);
        while (!host.empty() && host.back() == ' ') host.remove_suffix(1);
        if (!host.empty()) s.icon_hosts.emplace_back(host);
        start = comma + 1;
    }
    return s;
}

platform::HttpClient* http_client(const Component& from) { return from.world().service<platform::HttpClient>(); }
platform::NetworkReachability* network_reachability(const Component& from) {
    return from.world().service<platform::NetworkReachability>();
}
platform::InstalledPackages* installed_packages(const Component& from) { return from.world().service<platform::InstalledPackages>(); }

const PromotionSettings& promotion_settings(const Component& from) {
    // The world is asked on every call, so settings provided later take over from the fallback,
    // which is built once.
    if (const auto* s = from.world().service<PromotionSettings>()) return *s;
    static const PromotionSettings build = PromotionSettings::from_build();
    return build;
}

std::string url_origin(std::string_view url) {
    if (!platform::is_http_url(url)) return {};
    std::string low(url);
    for (char& c : low) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const std::size_t colon = low.find("://");
    if (colon == std::string::npos) return {};
    const std::string scheme = low.substr(0, colon);
    std::string rest = low.substr(colon + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // Drops a user name before the host. The path is already cut off, so an '@' in it cannot be
    // taken for this one.
    if (std::size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (rest.empty()) return {};
    // A port after the host (an IPv6 host in brackets has colons of its own).
    const std::size_t close = rest.rfind(']');
    const std::size_t port = rest.rfind(':');
    // "[::1]" has no colon after its bracket and gets a default port; "[::1]:8080" keeps its own.
    const bool has_port = port != std::string::npos && (close == std::string::npos || port > close);
    if (!has_port) rest += scheme == "https" ? ":443" : ":80";
    return scheme + "://" + rest;
}

bool icon_address_allowed(std::string_view icon_url, std::string_view data_file_url,
                          const std::vector<std::string>& allowed_hosts) {
    if (platform::is_http_url(icon_url)) {
        const std::string origin = url_origin(icon_url);
        // An address without a host must stop here: its empty origin would equal the empty origin
        // of a data file that is not http.
        if (origin.empty()) return false;
        if (origin == url_origin(data_file_url)) return true;
        const std::string host_port = origin.substr(origin.find("://") + 3);
        // The origin spells out its port, so the last colon is the port's. An allowed entry
        // without a port therefore matches the host on any port.
        const std::string host = host_port.substr(0, host_port.rfind(':'));
        for (const std::string& allowed : allowed_hosts) {
            std::string a = allowed;
            for (char& c : a) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (a == host || a == host_port) return true;
        }
        return false;
    }
    return platform::is_bundled_url(icon_url) && platform::is_bundled_url(data_file_url);
}

// The wait holds references to client and request, so both must outlive the routine.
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
