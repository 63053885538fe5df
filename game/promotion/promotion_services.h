#pragma once
// What cross-promotion needs from the platform and the build, reached through the
// world's services. The app (or a test) provides them; a missing one stops promotion
// with a warning and touches nothing else.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "platform/http_client.h"
#include "platform/installed_packages.h"
#include "platform/network_reachability.h"

namespace qs::game {

// Limits of the two kinds of download.
inline constexpr platform::HttpLimits kDataFileLimits{.connect_timeout = 10, .total_timeout = 20, .max_bytes = 256 * 1024, .max_redirects = 3};
inline constexpr platform::HttpLimits kIconLimits{.connect_timeout = 10, .total_timeout = 30, .max_bytes = 2 * 1024 * 1024, .max_redirects = 3};

// The build's settings for promotion; the app may override the data file for a run.
struct PromotionSettings {
    std::string three_plus_url;     ///< the 3+ audience's data file
    std::string eighteen_plus_url;  ///< the 18+ audience's data file
    std::string url_override;       ///< when set, fetched instead of either
    std::string application_id;     ///< this game's own package name
    platform::HttpLimits data_limits = kDataFileLimits;
    platform::HttpLimits icon_limits = kIconLimits;
    // Icons come from the data file's own host (scheme, host and port) or one of these
    // (host or host:port), never from anywhere a file names.
    std::vector<std::string> icon_hosts;
    // What promotion may take: the first max_games usable games of the list, at most
    // max_icon_downloads icons travelling at once and one decoded a frame, each kept at
    // icon_side pixels at most (the boxes draw icons up to 170 units across, 256 px on a
    // dense phone screen) -- 48 x 256 x 256 x 4 B, 12 MiB of icons in all.
    int max_games = 48;          ///< [Limit: >= 1]
    int max_icon_downloads = 4;  ///< [Limit: >= 1]
    int icon_side = 256;         ///< [Unit: px] [Limit: >= 1]
    // The build's values (CMake cache variables).
    static PromotionSettings from_build();
};

platform::HttpClient* http_client(const Component& from);
platform::NetworkReachability* network_reachability(const Component& from);
platform::InstalledPackages* installed_packages(const Component& from);
// The world's settings, or the build's when none were given.
const PromotionSettings& promotion_settings(const Component& from);

// Whether an icon address from the data file may be fetched: http or https from the
// data file's own origin or an allowed host; the game's own bundled pictures only when
// the data file itself is the bundled one.
bool icon_address_allowed(std::string_view icon_url, std::string_view data_file_url,
                          const std::vector<std::string>& allowed_hosts = {});

// "scheme://host:port" of an http or https address, lower case, the port spelled out
// (80, 443); empty when it is not one.
std::string url_origin(std::string_view url);

// Awaits a request, polling the client once a frame.
Routine await_download(Component& owner, platform::HttpClient& client, const platform::HttpRequest& request);

// Promotion's process-wide state (the installed list, the single instance, the shared
// array) as at program start.
void reset_promotion_state();

}  // namespace qs::game
