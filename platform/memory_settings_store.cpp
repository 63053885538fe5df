#include "platform/memory_settings_store.h"

namespace qs::platform {

std::optional<SettingsStore::Value> MemorySettingsStore::load(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemorySettingsStore::contains(std::string_view key) const { return values_.find(key) != values_.end(); }

bool MemorySettingsStore::store(std::string_view key, const ValueView& value) {
    Value owned = own(value);
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(owned));
    else it->second = std::move(owned);
    return true;
}

bool MemorySettingsStore::erase(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return true;
}

}  // namespace qs::platform
