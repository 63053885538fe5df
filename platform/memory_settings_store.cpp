/*
 * Keeps settings in a map that lives as long as the object, applying each batch of changes in
 * order, so the later of two changes to one key wins.
 */
#include "platform/memory_settings_store.h"

namespace qs::platform {

std::optional<SettingsStore::Value> MemorySettingsStore::load(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemorySettingsStore::contains(std::string_view key) const { return values_.find(key) != values_.end(); }

bool MemorySettingsStore::store(std::span<const Change> changes) {
    for (const auto& c : changes) {
        auto it = values_.find(c.key);
        if (!c.value) {
            // A change without a value removes the key; removing an absent key does nothing.
            if (it != values_.end()) values_.erase(it);
        } else if (it == values_.end()) {
            values_.emplace(std::string(c.key), own(*c.value));
        } else {
            it->second = own(*c.value);
        }
    }
    return true;
}

}  // namespace qs::platform
