#include "game/core/playerPreferenceManagerScript.h"

#include "game/core/services.h"

namespace qs::game {

void playerPreferenceManagerScript::awake() {
    // The first store stays; a second neither replaces it nor destroys itself.
    if (!instance) instance = this;
}

int playerPreferenceManagerScript::get(const std::string& key, int absent) const {
    return stored_settings(*this).get_int(key).value_or(absent);
}

float playerPreferenceManagerScript::getf(const std::string& key, float absent) const {
    return stored_settings(*this).get_float(key).value_or(absent);
}

void playerPreferenceManagerScript::put(const std::string& key, int v) { stored_settings(*this).set_int(key, v); }

void playerPreferenceManagerScript::putf(const std::string& key, float v) { stored_settings(*this).set_float(key, v); }

void playerPreferenceManagerScript::add(const std::string& key, int by) {
    auto& s = stored_settings(*this);
    s.set_int(key, s.get_int(key).value_or(0) + by);
}

}  // namespace qs::game
