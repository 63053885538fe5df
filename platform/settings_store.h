#pragma once
// The persistent key-value store the game keeps its progress in: ints, floats and
// texts by text key. Game code holds a SettingsStore&; the app picks the backend
// (SQLite on disk, or memory for tests and throwaway runs).
//
// The public calls are not virtual on purpose: every backend must trace its writes
// and treat a bad value as absent in exactly the same way, so that lives here and the
// backends only load, store and erase.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace qs::platform {

class SettingsStore {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    // Writes borrow the caller's text so a set_string builds no string of its own.
    using ValueView = std::variant<std::int64_t, double, std::string_view>;

    virtual ~SettingsStore() = default;

    // A key that is missing, holds another type or holds something unreadable gives
    // nullopt; the last two also log a warning naming the key (once, until the key is
    // written again, so a value read every frame does not flood the log).
    std::optional<int> get_int(std::string_view key) const;
    std::optional<float> get_float(std::string_view key) const;
    std::optional<std::string> get_string(std::string_view key) const;
    // True for any stored row, readable or not.
    bool has_key(std::string_view key) const;

    // Each write is on disk (for backends that have one) when the call returns, or, when
    // the disk cannot take it now (another process holds the lock, a read-only folder),
    // kept for this run, traced as failed and tried again with the next write; a write
    // never waits on the disk.
    void set_int(std::string_view key, int value);
    // NaN and infinities are refused with a warning: no reader of a volume or a
    // timer could do anything sensible with them.
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);
    void delete_key(std::string_view key);

protected:

    // nullopt when absent, or when unreadable (the backend calls warn_once then).
    virtual std::optional<Value> load(std::string_view key) const = 0;
    virtual bool contains(std::string_view key) const = 0;
    // True when the write is stored; false when it is not (yet), after logging why.
    virtual bool store(std::string_view key, const ValueView& value) = 0;
    virtual bool erase(std::string_view key) = 0;

    void warn_once(std::string_view key, std::string_view message) const;
    // The trace line of a write (value nullopt: a deletion), once it is known whether it
    // was stored: a "setting" line without "failed" means the value is on disk.
    static Value own(const ValueView& v);
    static void trace_write(std::string_view key, const std::optional<ValueView>& value, bool stored);

private:
    void forget_warning(std::string_view key);

    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace qs::platform
