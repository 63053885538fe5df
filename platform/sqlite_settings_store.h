#pragma once
// Settings on disk: one SQLite table of typed values by text key, in WAL mode, every
// write its own committed transaction. Opening never fails the game: a file that is
// not a readable settings database is kept aside under a new name and a fresh store
// starts in its place; if the disk refuses us altogether the run keeps its settings
// in memory and says so in the log.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qs::platform {

struct SqliteSettingsOptions {
    std::string file_name = "settings.db";  ///< Inside the directory given to open().
    /// true: the log is synced on every commit, so a write returned from also survives
    /// power loss (one fsync per write; writes come from player actions, not frames).
    /// false: it survives the process being killed, but not the machine losing power.
    bool survive_power_loss = true;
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

protected:
    std::optional<Value> load(std::string_view key) const override;
    bool contains(std::string_view key) const override;
    void store(std::string_view key, const ValueView& value) override;
    void erase(std::string_view key) override;

private:
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* exists = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
    };

    SqliteSettingsStore(sqlite3* db, Statements statements, std::filesystem::path file);
    void report_write_failure(std::string_view what, std::string_view key) const;

    sqlite3* db_;
    Statements statements_;
    std::filesystem::path file_;
};

}  // namespace qs::platform
