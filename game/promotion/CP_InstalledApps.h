#pragma once
// The installed-apps scan: once, when its object first becomes active in the first
// scene, it lists which of the maker's apps are installed and raises a done flag, both
// kept for the whole run. Promotion waits for the flag and never shows a listed game.
// Its object survives scene changes. It also hands the splash scene over to the next.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace qs::game {

class CP_InstalledApps : public Component {
    QS_COMPONENT(CP_InstalledApps)
public:
    // The maker's installed package names; only ever appended to.
    static inline std::vector<std::string> Installed_gamesOnDevicePKGn;
    // False until the first scan has finished; never set back.
    static inline bool installedAppChecked = false;

    // A package is the maker's when its name contains one of these anywhere.
    static constexpr const char* kMakerMarkers[] = {"com.pellumir", "com.pellumiraltd", "com.qvn", "com.qv", "com.brisk.plays"};
    static bool is_makers_package(const std::string& name);

    void messages(Messages& m) override;
    void awake() override;

    void ShareText();
    // Always false; no caller reads it.
    bool CheckIfAppInstalled();
    // Loads the scene at build index 1 (bound in the splash scene).
    void nextSceneLoad();
};

}  // namespace qs::game
