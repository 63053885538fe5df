#include "platform/curl_http_client.h"
#include "platform/platform_services.h"

namespace qs::platform {

std::unique_ptr<HttpClient> make_http_client(std::string bundle_root) {
    return std::make_unique<CurlHttpClient>(std::move(bundle_root));
}

std::unique_ptr<NetworkReachability> make_network_reachability() { return std::make_unique<DesktopReachability>(); }

// SQLite's own commit is durable on a desktop file system.
void keep_commits(SettingsStore&) {}

// A desktop window has no notch; --safe-area plays as a phone that has one.
std::unique_ptr<SafeArea> make_safe_area() { return std::make_unique<FixedSafeArea>(); }

}  // namespace qs::platform
