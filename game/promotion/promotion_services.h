#pragma once
// What cross-promotion needs from the platform and the build, reached through the
// world's services. The app (or a test) provides them; a missing one stops promotion
// with a warning and touches nothing else.

#include <string>
#include <string_view>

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
    // The build's values (CMake cache variables).
    static PromotionSettings from_build();
};

platform::HttpClient* http_client(const Component& from);
platform::NetworkReachability* network_reachability(const Component& from);
platform::InstalledPackages* installed_packages(const Component& from);
// The world's settings, or the build's when none were given.
const PromotionSettings& promotion_settings(const Component& from);

// Whether an icon address from the data file may be fetched: http or https; the
// game's own bundled pictures only when the data file itself is the bundled one.
bool icon_address_allowed(std::string_view icon_url, std::string_view data_file_url);

// Awaits a request, polling the client once a frame.
Routine await_download(Component& owner, platform::HttpClient& client, const platform::HttpRequest& request);

// Promotion's process-wide state (the installed list, the single instance, the shared
// array) as at program start.
void reset_promotion_state();

}  // namespace qs::game
