#pragma once
// The consent choice as the ads package keeps it: in the settings store under a key
// of its own, so the game's progress keys never collide with it and the consent
// dialog shows only until the player has answered once.

#include <optional>
#include <string_view>

#include "platform/settings_store.h"

namespace qs::platform {

class AdsConsent {
public:
    static constexpr std::string_view key = "ads.consent";  ///< int: 1 yes, 0 no

    explicit AdsConsent(SettingsStore& store) : store_(store) {}

    // An unreadable stored choice counts as none, so the player is simply asked again.
    bool recorded() const { return choice().has_value(); }
    std::optional<bool> choice() const;
    void record(bool consent) { store_.set_int(key, consent ? 1 : 0); }

private:
    SettingsStore& store_;
};

}  // namespace qs::platform
