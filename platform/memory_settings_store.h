#pragma once
// Settings kept in memory only: for tests of other modules and for runs that must
// leave nothing behind. Behaves like the disk store in every way a caller can see.

#include <map>

#include "platform/settings_store.h"

namespace qs::platform {

class MemorySettingsStore final : public SettingsStore {
protected:
    std::optional<Value> load(std::string_view key) const override;
    bool contains(std::string_view key) const override;
    bool store(std::span<const Change> changes) override;

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace qs::platform
