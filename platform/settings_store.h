#pragma once
// The persistent key-value store the game keeps its progress in: ints, floats and
// texts by text key. Game code holds a SettingsStore&; the app picks the backend
// (SQLite on disk, or memory for tests and throwaway runs).
//
// The public calls are not virtual on purpose: every backend must trace its writes
// and treat a bad value as absent in exactly the same way, so that lives here and the
// backends only load, store and erase.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qs::platform {

class SettingsStore {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    // Writes borrow the caller's text so a set_string builds no string of its own.
    using ValueView = std::variant<std::int64_t, double, std::string_view>;

    virtual ~SettingsStore() = default;

    // The writes of one game action (a claim, a purchase, a reward, a win), stored as
    // one: while a Transaction lives, this store's writes are held back (its reads see
    // them) and reach the backend together when the outermost Transaction ends, so a
    // kill or a refused write at any moment leaves all of them stored or none. An inner
    // Transaction joins the one around it.
    class [[nodiscard]] Transaction {
    public:
        explicit Transaction(SettingsStore& store);
        ~Transaction() { commit(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends this one now. The outermost returns whether its writes are on disk (or
        // false after abandon); an inner one returns true, the outcome still to come.
        bool commit();
        // Nothing of the whole action is stored: for an action that finds it cannot be
        // done whole. Logged with why.
        void abandon(std::string_view why);

    private:
        SettingsStore* store_;
    };
    Transaction transaction() { return Transaction(*this); }
    bool in_transaction() const { return depth_ > 0; }
    // The open transaction's abandon (logged with why); outside one, only the log line.
    void abandon(std::string_view why);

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

    // False while this run's progress is not reaching the disk (a read-only folder, a
    // full disk, another copy holding the lock, no usable file at all), so the game can
    // tell the player; true again once held writes have been stored.
    virtual bool saving() const { return true; }

    // Called after every commit that stored something (the web build flushes its file
    // system there).
    void set_commit_listener(std::function<void()> listener) { commit_listener_ = std::move(listener); }
    // Fault injection for tests and the kill tool: called at each write call and at
    // each step of a commit that touches the disk (before every statement, and once
    // more right after the commit); false makes that step fail as a refusing disk would.
    void set_write_probe(std::function<bool()> probe) { write_probe_ = std::move(probe); }

protected:
    // One key's change: value nullopt deletes it.
    struct Change {
        std::string_view key;
        std::optional<ValueView> value;
    };

    // nullopt when absent, or when unreadable (the backend calls warn_once then).
    virtual std::optional<Value> load(std::string_view key) const = 0;
    virtual bool contains(std::string_view key) const = 0;
    // Stores every change or none of them: true when all are stored; false when none
    // is (yet), after logging why.
    virtual bool store(std::span<const Change> changes) = 0;
    // True unless the write probe refuses this step.
    bool probe() const { return !write_probe_ || write_probe_(); }

    void warn_once(std::string_view key, std::string_view message) const;
    // The trace line of a write (value nullopt: a deletion), once it is known whether it
    // was stored: a "setting" line without "failed" means the value is on disk.
    // tx: the number of the multi-key commit the write belongs to (0: its own commit),
    // so the trace shows which writes are stored as one.
    static Value own(const ValueView& v);
    static ValueView view(const Value& v);
    static void trace_write(std::string_view key, const std::optional<ValueView>& value, bool stored, int tx = 0);

private:
    void forget_warning(std::string_view key);
    void write(std::string_view key, const std::optional<ValueView>& value);
    // The held value of a key in the open transaction, if it has one.
    const std::optional<Value>* held(std::string_view key) const;
    std::optional<Value> read(std::string_view key) const;
    void end_transaction();

    mutable std::set<std::string, std::less<>> warned_;
    int depth_ = 0;
    // Numbers the store's transactions in the trace, from 1 for each store, so two runs
    // in one process trace alike.
    int last_tx_ = 0;
    bool abandoned_ = false;
    // The open transaction's writes in first-write order, newest value per key.
    std::vector<std::pair<std::string, std::optional<Value>>> held_;
    std::function<void()> commit_listener_;
    std::function<bool()> write_probe_;
};

}  // namespace qs::platform
