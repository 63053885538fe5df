#include "platform/memory_settings_store.h"

namespace qs::platform {

std::optional<SettingsStore::Value> MemorySettingsStore::load(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemorySettingsStore::contains(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemorySettingsStore::store(std::string_view key, const ValueView& value) {
    Value owned;
    if (auto* i = std::get_if<std::int64_t>(&value)) owned = *i;
    else if (auto* d = std::get_if<double>(&value)) owned = *d;
    else owned = std::string(std::get<std::string_view>(value));
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(owned));
    else it->second = std::move(owned);
}

void MemorySettingsStore::erase(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

}  // namespace qs::platform
