#pragma once
// Settings on disk: one SQLite table of typed values by text key, in WAL mode, every
// write (or every action's writes, with a Transaction) its own committed transaction. Opening never fails the game: a file that is
// not a readable settings database is kept aside under a new name and a fresh store
// starts in its place; if the disk refuses us altogether the run keeps its settings
// in memory and says so in the log.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qs::platform {

struct SqliteSettingsOptions {
    std::string file_name = "settings.db";  ///< Inside the directory given to open().
    /// true: the log is synced on every commit, so a write returned from also survives
    /// power loss, at one fsync per write (about 2 ms here, more than a frame can spare).
    /// false: it survives the process being killed, and a power loss costs at most the
    /// last writes, never the file (about 30 us a write).
    bool survive_power_loss = false;
};

class SqliteSettingsStore final : public SettingsStore {
public:
    // Creates the directory if needed. Always returns a working store.
    static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& directory,
                                                     const SqliteSettingsOptions& options = {});
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // The database file; empty when this run keeps its settings in memory.
    const std::filesystem::path& file() const { return file_; }
    bool on_disk() const { return !file_.empty(); }
    // False when the file could only be opened for reading: this run's changes are
    // kept in memory.
    bool writable() const { return writable_; }
    // Changes that have not reached the disk yet, tried again with the next write.
    std::size_t pending() const { return pending_.size(); }
    bool saving() const override { return on_disk() && writable_ && pending_.empty(); }

protected:
    std::optional<Value> load(std::string_view key) const override;
    bool contains(std::string_view key) const override;
    bool store(std::span<const Change> changes) override;

private:
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* exists = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
    };

    SqliteSettingsStore(sqlite3* db, Statements statements, std::filesystem::path file);
    void report_write_failure(std::string_view what, std::string_view reason) const;
    // value nullopt: delete the key. Inside or outside a transaction.
    bool write_now(std::string_view key, const std::optional<ValueView>& value);
    bool run(const char* sql);
    // The changes held from earlier refused commits, then these, in one transaction.
    bool commit_all(std::span<const Change> changes);

    sqlite3* db_;
    Statements statements_;
    std::filesystem::path file_;
    bool writable_ = true;
    // Changes the disk refused, newest per key (nullopt: a deletion); empty in steady play.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    // The private copy a read-only run reads from, removed at close; empty otherwise.
    std::filesystem::path copy_dir_;
};

}  // namespace qs::platform
