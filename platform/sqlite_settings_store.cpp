#include "platform/sqlite_settings_store.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "platform/keep_aside.h"

namespace qs::platform {
namespace {

constexpr const char* create_sql =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

// The type column says what the caller stored; the value column has no affinity so
// SQLite keeps each value exactly as bound.
constexpr std::string_view int_type = "int";
constexpr std::string_view float_type = "float";
constexpr std::string_view string_type = "string";

enum class Failure { none, unreadable, unavailable };

bool is_damage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets on scope exit so a statement never holds a read lock, or a pointer to the
// caller's key, past the call that used it.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void bind_key(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string_view column_text(sqlite3_stmt* stmt, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

const char* storage_class_name(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "a blob";
        default: return "null";
    }
}

void set_keep_log_on_close(sqlite3* db, bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// Runs one statement that yields at most one row and returns its first column.
int single_text(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        out = column_text(stmt, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

struct Opened {
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[4] = {};
    Failure failure = Failure::none;
    std::string reason;

    void fail(Failure f, std::string why) {
        failure = f;
        reason = std::move(why);
        for (auto*& s : statements) {
            sqlite3_finalize(s);
            s = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }
};

// Opens the store's file; read_only serves a file the game may not write (a folder
// made read-only, a full disk) so the saved progress is still played. path may be a
// "file:" address.
Opened connect(const std::string& path, bool survive_power_loss, bool read_only = false) {
    Opened o;
    int rc = sqlite3_open_v2(path.c_str(), &o.db,
                             (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_URI,
                             nullptr);
    auto failed = [&](int code, Failure kind) {
        std::string why = o.db ? sqlite3_errmsg(o.db) : sqlite3_errstr(code);
        o.fail(kind, std::move(why));
        return o;
    };
    if (rc != SQLITE_OK) return failed(rc, is_damage(rc) ? Failure::unreadable : Failure::unavailable);
    sqlite3_extended_result_codes(o.db, 1);
    // SQLite quietly opens a file it may not write for reading only; such a run must
    // know from the start that it is not saving.
    if (!read_only && sqlite3_db_readonly(o.db, "main") == 1) {
        o.fail(Failure::unavailable, "the file may only be read");
        return o;
    }
    // Until the file has proved readable, closing must leave its -wal as it found it:
    // by default the last close folds the log into the main file and deletes it, and
    // a log beside a damaged file is exactly what must be kept aside with it.
    set_keep_log_on_close(o.db, true);
    // Another copy of the game may hold the write lock for as long as it likes: a write
    // that finds it taken is kept and tried again later rather than stalling the frame.
    sqlite3_busy_timeout(o.db, 0);

    // The journal pragma is the first thing that reads the file, so garbage shows here.
    std::string mode;
    rc = single_text(o.db, read_only ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failed(rc, is_damage(rc) ? Failure::unreadable : Failure::unavailable);
    // Some file systems (network mounts) cannot share the WAL index. Every write is
    // still its own durable commit with the rollback journal, and keeping the
    // player's progress matters more than the journal's speed.
    if (!read_only && mode != "wal" && mode != "memory")
        Log::warning("Settings: " + path + " stays in journal mode " + mode + ", not WAL");
    rc = sqlite3_exec(o.db, survive_power_loss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc, Failure::unavailable);

    // A truncated file can pass the header checks and fail only on the page it lost;
    // the store is a few pages, so reading them all once at start costs nothing.
    std::string check;
    rc = single_text(o.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failed(rc, is_damage(rc) ? Failure::unreadable : Failure::unavailable);
    if (check != "ok") {
        o.fail(Failure::unreadable, "integrity check: " + check);
        return o;
    }

    if (!read_only) {
        rc = sqlite3_exec(o.db, create_sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc, is_damage(rc) ? Failure::unreadable : Failure::unavailable);
    }

    const char* sql[4] = {
        "SELECT type, value FROM settings WHERE key = ?1",
        "SELECT 1 FROM settings WHERE key = ?1",
        ("INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
        "DELETE FROM settings WHERE key = ?1",
    };
    for (int i = 0; i < (read_only ? 2 : 4); ++i) {
        rc = sqlite3_prepare_v3(o.db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &o.statements[i], nullptr);
        // A "settings" table of some other shape is a database, but not ours to read.
        bool foreign = (rc & 0xff) == SQLITE_ERROR || is_damage(rc);
        if (rc != SQLITE_OK) return failed(rc, foreign ? Failure::unreadable : Failure::unavailable);
    }
    if (!read_only) set_keep_log_on_close(o.db, false);
    return o;
}

// The rows of a damaged file that can still be read, in key order up to the first bad
// page: a player whose file lost its last page keeps the progress on the others.
std::vector<std::pair<std::string, SettingsStore::Value>> salvage(const std::string& path) {
    std::vector<std::pair<std::string, SettingsStore::Value>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::string_view type = column_text(stmt, 1);
            const int stored = sqlite3_column_type(stmt, 2);
            std::string key(column_text(stmt, 0));
            if (key.empty() || key.find('\0') != std::string::npos) continue;
            if (type == int_type && stored == SQLITE_INTEGER)
                rows.emplace_back(std::move(key), std::int64_t{sqlite3_column_int64(stmt, 2)});
            else if (type == float_type && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER))
                rows.emplace_back(std::move(key), sqlite3_column_double(stmt, 2));
            else if (type == string_type && stored == SQLITE_TEXT) {
                // A torn page reads back as zeros: no text the game writes holds one.
                std::string_view text = column_text(stmt, 2);
                if (text.find('\0') == std::string_view::npos) rows.emplace_back(std::move(key), std::string(text));
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return rows;
}

// The file as a "file:" address that takes it as it is, without locks or its log: the
// characters a URI gives a meaning are escaped.
std::string immutable_uri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789abcdef";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

bool has_log(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file.string() + "-wal", ec);
    return !ec && size > 0;
}

// The saved progress of a file this run cannot open as it is, read from a copy. A
// read-only open needs the log's index beside it (gone after a clean close, or not
// creatable in a read-only folder or on a full disk), and another copy of the game
// holding the file exclusively shuts every reader out. A file whose log is empty is
// read in place as immutable; one with a log is copied with it into a private folder
// (empty when that fails), where SQLite reads the log back in.
Opened read_snapshot(const std::filesystem::path& file, std::filesystem::path& copy_dir) {
    if (has_log(file)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quietstep-settings-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            copy_dir = pattern;
            std::error_code ec;
            const auto copy = copy_dir / file.filename();
            std::filesystem::copy_file(file, copy, ec);
            if (!ec) std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal", ec);
            if (!ec) {
                Opened o = connect(copy.string(), false);
                if (o.failure == Failure::none) return o;
            }
            std::filesystem::remove_all(copy_dir, ec);
            copy_dir.clear();
        }
    }
    return connect(immutable_uri(file), false, true);
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::filesystem::path& directory,
                                                               const SqliteSettingsOptions& options) {
    auto in_memory = [&](std::string_view why) {
        std::string line = "Settings: ";
        line += why;
        line += "; this run keeps its settings in memory and will not save progress";
        Log::error(line);
        Opened o = connect(":memory:", false);
        Statements s{o.statements[0], o.statements[1], o.statements[2], o.statements[3]};
        return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(o.db, s, {}));
    };

    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return in_memory("cannot create " + directory.string() + " (" + ec.message() + ")");

    const std::filesystem::path file = directory / options.file_name;
    Opened o = connect(file.string(), options.survive_power_loss);
    std::vector<std::pair<std::string, Value>> rescued;
    if (o.failure == Failure::unreadable) {
        rescued = salvage(file.string());
        std::string error;
        auto kept = keep_aside(file, error);
        if (!kept) {
            return in_memory(file.string() + " is not a readable settings database (" + o.reason +
                             ") and could not be moved aside (" + error + "); it was left as it is");
        }
        Log::error("Settings: " + file.string() + " is not a readable settings database (" + o.reason +
                   "); kept it as " + kept->string() + " and started a fresh store");
        if (!error.empty()) Log::error("Settings: " + error);
        o = connect(file.string(), options.survive_power_loss);
    }
    if (o.failure == Failure::unavailable && std::filesystem::exists(file, ec)) {
        // Progress that cannot be saved any more can still be played.
        const std::string why = o.reason;
        std::filesystem::path copy_dir;
        o = connect(file.string(), false, true);
        if (o.failure != Failure::none) o = read_snapshot(file, copy_dir);
        if (o.failure == Failure::none) {
            Log::error("Settings: " + file.string() + " cannot be written (" + why +
                       "); this run reads the saved progress but keeps its changes in memory");
            // A copy is opened for writing (to read its log back in), but this run's
            // changes are not to go there as if saved.
            for (int i : {2, 3}) sqlite3_finalize(std::exchange(o.statements[i], nullptr));
            Statements s{o.statements[0], o.statements[1], nullptr, nullptr};
            auto store = std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(o.db, s, file));
            store->writable_ = false;
            store->copy_dir_ = std::move(copy_dir);
            return store;
        }
    }
    if (o.failure != Failure::none) return in_memory("cannot open " + file.string() + " (" + o.reason + ")");
    Statements s{o.statements[0], o.statements[1], o.statements[2], o.statements[3]};
    auto store = std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(o.db, s, file));
    if (!rescued.empty()) {
        std::size_t kept = 0;
        for (const auto& [key, value] : rescued) kept += store->write_now(key, SettingsStore::view(value)) ? 1 : 0;
        Log::error("Settings: recovered " + std::to_string(kept) + " settings from the damaged file");
    }
    return store;
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, Statements statements, std::filesystem::path file)
    : db_(db), statements_(statements), file_(std::move(file)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (!pending_.empty() && writable_) {
        // Closing may wait a little for another copy of the game to let go of the lock.
        sqlite3_busy_timeout(db_, 500);
        commit_all({});
    }
    if (!pending_.empty()) {
        std::string keys;
        for (const auto& [key, value] : pending_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        Log::error("Settings: " + std::to_string(pending_.size()) + " changes of this run could not be stored: " + keys);
    }
    for (auto* s : {statements_.select, statements_.exists, statements_.upsert, statements_.remove}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
    std::error_code ec;
    if (!copy_dir_.empty()) std::filesystem::remove_all(copy_dir_, ec);
}

std::optional<SettingsStore::Value> SqliteSettingsStore::load(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (!statements_.select) return std::nullopt;
    sqlite3_stmt* stmt = statements_.select;
    StatementUse use{stmt};
    bind_key(stmt, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        warn_once(key, std::string("cannot be read (") + sqlite3_errmsg(db_) + ")");
        return std::nullopt;
    }
    const std::string_view type = column_text(stmt, 0);
    const int stored = sqlite3_column_type(stmt, 1);
    if (type == int_type && stored == SQLITE_INTEGER) return Value(std::int64_t{sqlite3_column_int64(stmt, 1)});
    if (type == float_type && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER))
        return Value(sqlite3_column_double(stmt, 1));
    if (type == string_type && stored == SQLITE_TEXT) return Value(std::string(column_text(stmt, 1)));
    if (type != int_type && type != float_type && type != string_type) {
        warn_once(key, "has the unknown type \"" + std::string(type) + "\"");
    } else {
        warn_once(key, "is marked " + std::string(type) + " but holds " + storage_class_name(stored));
    }
    return std::nullopt;
}

bool SqliteSettingsStore::contains(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
    if (!statements_.exists) return false;
    StatementUse use{statements_.exists};
    bind_key(statements_.exists, key);
    return sqlite3_step(statements_.exists) == SQLITE_ROW;
}

bool SqliteSettingsStore::write_now(std::string_view key, const std::optional<ValueView>& value) {
    if (!writable_ || !statements_.upsert || !statements_.remove) return false;
    if (!probe()) {
        report_write_failure(value ? "store" : "delete", "\"" + std::string(key) + "\" (refused by the write probe)");
        return false;
    }
    if (!value) {
        StatementUse use{statements_.remove};
        bind_key(statements_.remove, key);
        if (sqlite3_step(statements_.remove) == SQLITE_DONE) return true;
        report_write_failure("delete", "\"" + std::string(key) + "\" (" + sqlite3_errmsg(db_) + ")");
        return false;
    }
    sqlite3_stmt* stmt = statements_.upsert;
    StatementUse use{stmt};
    bind_key(stmt, key);
    std::string_view type;
    if (auto* i = std::get_if<std::int64_t>(&*value)) {
        type = int_type;
        sqlite3_bind_int64(stmt, 3, *i);
    } else if (auto* d = std::get_if<double>(&*value)) {
        type = float_type;
        sqlite3_bind_double(stmt, 3, *d);
    } else {
        type = string_type;
        auto text = std::get<std::string_view>(*value);
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    sqlite3_bind_text(stmt, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    // Outside a transaction the statement is its own, committed when step returns.
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    report_write_failure("store", "\"" + std::string(key) + "\" (" + sqlite3_errmsg(db_) + ")");
    return false;
}

bool SqliteSettingsStore::run(const char* sql) {
    if (!probe()) {
        report_write_failure(sql, "refused by the write probe");
        return false;
    }
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    report_write_failure(sql, sqlite3_errmsg(db_));
    return false;
}

bool SqliteSettingsStore::commit_all(std::span<const Change> changes) {
    if (pending_.empty() && changes.empty()) return true;
    if (!writable_ || !statements_.upsert || !statements_.remove) return false;
    // A single write with nothing held is its own transaction already.
    const bool single = pending_.empty() && changes.size() == 1;
    auto fail = [&] {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (!single && !run("BEGIN IMMEDIATE")) return fail();
    for (const auto& [key, value] : pending_) {
        std::optional<ValueView> v;
        if (value) v = view(*value);
        if (!write_now(key, v)) return fail();
    }
    for (const auto& c : changes)
        if (!write_now(c.key, c.value)) return fail();
    if (!single && !run("COMMIT")) return fail();
    // Stored now; a kill here comes before anyone was told.
    (void)probe();
    for (const auto& [key, value] : pending_) {
        std::optional<ValueView> v;
        if (value) v = view(*value);
        trace_write(key, v, true);
    }
    pending_.clear();
    return true;
}

bool SqliteSettingsStore::store(std::span<const Change> changes) {
    if (commit_all(changes)) return true;
    // Kept whole, newest per key, for the next commit to store with its own.
    for (const auto& c : changes) {
        std::optional<Value> owned;
        if (c.value) owned = own(*c.value);
        pending_.insert_or_assign(std::string(c.key), std::move(owned));
    }
    return false;
}

void SqliteSettingsStore::report_write_failure(std::string_view what, std::string_view reason) const {
    std::string line = "Settings: could not ";
    line += what;
    line += " ";
    line += reason;
    Log::error(line);
}

}  // namespace qs::platform
