/*
 * Scans the installed packages as soon as the component awakes, keeps the names that match a
 * marker in a static list and logs them. The static done flag is raised only when the system
 * delivered a list.
 */
#include "game/promotion/CP_InstalledApps.h"

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/promotion/promotion_services.h"

namespace qs::game {

bool CP_InstalledApps::is_makers_package(const std::string& name) {
    for (const char* marker : kMakerMarkers)
        if (name.find(marker) != std::string::npos) return true;
    return false;
}

void CP_InstalledApps::messages(Messages& m) {
    m.method("ShareText", [this] { ShareText(); }).method("nextSceneLoad", [this] { nextSceneLoad(); });
}

void CP_InstalledApps::awake() {
    // Keeps the object alive when nextSceneLoad replaces the scene.
    world().dont_destroy_on_load(object());
    ShareText();
}

void CP_InstalledApps::ShareText() {
    CheckIfAppInstalled();
    std::string names;
    for (const auto& n : Installed_gamesOnDevicePKGn) names += (names.empty() ? "" : ", ") + n;
    Log::info("Installed apps of ours: " + (names.empty() ? std::string("none") : names));
}

bool CP_InstalledApps::CheckIfAppInstalled() {
    platform::InstalledPackages* packages = installed_packages(*this);
    // A missing service and a service that cannot list both end up as no value here. An empty list
    // is a value, so it still completes the scan.
    auto listed = packages ? packages->list() : std::nullopt;
    if (!listed) {
        // As when the bridge to the system fails: not done, so promotion keeps waiting.
        Log::warning("The installed apps cannot be listed here; promotion stays off");
        return false;
    }
    for (const std::string& name : *listed)
        if (is_makers_package(name)) Installed_gamesOnDevicePKGn.push_back(name);
    // Raised after the names are stored, so whoever sees the flag finds the list filled.
    installedAppChecked = true;
    return false;
}

void CP_InstalledApps::nextSceneLoad() { world().load_scene(1); }

QS_REGISTER_COMPONENT(CP_InstalledApps)

}  // namespace qs::game
