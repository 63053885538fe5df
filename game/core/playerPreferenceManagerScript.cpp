/*
 * Reads and writes the game's progress in the stored settings on every call. get() and getf() turn
 * a missing or out-of-range value into the caller's default, and add() builds on get(), so it
 * counts from the same number the getters show. The only state kept here is the set of keys
 * already warned about.
 */
#include "game/core/playerPreferenceManagerScript.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "game/core/services.h"

namespace qs::game {

void playerPreferenceManagerScript::awake() {
    // The first store stays; a second neither replaces it nor destroys itself.
    if (!instance) instance = this;
}

platform::SettingsStore::Transaction playerPreferenceManagerScript::transaction() const {
    return stored_settings(*this).transaction();
}

int playerPreferenceManagerScript::get(const std::string& key, int absent, int least, int most) const {
    auto v = stored_settings(*this).get_int(key);
    if (!v) return absent;
    // Both ends are allowed: with a range of 1 to 1000, a stored 1000 is returned, but 1001 gives
    // the default.
    if (*v < least || *v > most) {
        warn_out_of_range(key, std::to_string(*v), std::to_string(least) + " to " + std::to_string(most));
        return absent;
    }
    return *v;
}

float playerPreferenceManagerScript::getf(const std::string& key, float absent, float least, float most) const {
    auto v = stored_settings(*this).get_float(key);
    if (!v) return absent;
    if (!(*v >= least && *v <= most)) {  // NaN too
        warn_out_of_range(key, std::to_string(*v), std::to_string(least) + " to " + std::to_string(most));
        return absent;
    }
    return *v;
}

void playerPreferenceManagerScript::warn_out_of_range(const std::string& key, const std::string& value,
                                                       const std::string& range) const {
    // insert() reports false for a key already in the set, so a getter called every frame warns
    // just once.
    if (!warned_.insert(key).second) return;
    Log::warning("Progress: \"" + key + "\" holds " + value + ", outside " + range + "; read as absent");
}

void playerPreferenceManagerScript::put(const std::string& key, int v) { stored_settings(*this).set_int(key, v); }

void playerPreferenceManagerScript::putf(const std::string& key, float v) { stored_settings(*this).set_float(key, v); }

void playerPreferenceManagerScript::add(const std::string& key, int by, int least, int most) {
    auto& s = stored_settings(*this);
    // The key exists but does not read as an int. get() would show it as 0, and the sum would then
    // replace the real value.
    if (!s.get_int(key) && s.has_key(key)) {
        s.abandon("\"" + key + "\" holds a value this version cannot read; adding " + std::to_string(by) +
                  " to it would overwrite it");
        return;
    }
    // A counter at the top of an int stays there rather than wrapping to a debt.
    const long long sum = static_cast<long long>(get(key, 0, least, most)) + by;
    // With 2147483647 stored, adding 1 makes 2147483648 in the wider type and is stored as
    // 2147483647 again. A level damaged to -5 reads as 0, so adding 1 stores 1.
    s.set_int(key, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

QS_REGISTER_COMPONENT(playerPreferenceManagerScript)

}  // namespace qs::game
