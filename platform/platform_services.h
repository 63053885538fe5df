#pragma once
// The services whose form differs between the desktop build and the browser build;
// each build links one definition of these (desktop_services.cpp, web/web_services.cpp).

#include <memory>
#include <string>

#include "platform/http_client.h"
#include "platform/network_reachability.h"
#include "platform/safe_area.h"
#include "platform/settings_store.h"

namespace qs::platform {

// Downloads, which also serve "content:" addresses from bundle_root.
std::unique_ptr<HttpClient> make_http_client(std::string bundle_root);
// Whether a network is there at all.
std::unique_ptr<NetworkReachability> make_network_reachability();
// Called once on the store the run keeps its settings in: where a commit is not
// durable by itself (the browser's storage), writes each commit through.
void keep_commits(SettingsStore& store);
// The window's edges that a notch, rounded corners or the home bar cover.
std::unique_ptr<SafeArea> make_safe_area();

}  // namespace qs::platform
