// The disk store's own promises: a write survives the process being killed, and no
// damaged file stops the game from starting or is thrown away.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/log.h"
#include "platform/sqlite_settings_store.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/trace_lines.h"

namespace qs::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool ends_with(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The kept main files, without their -wal and -shm companions.
std::vector<fs::path> kept_files(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") == std::string::npos || ends_with(name, "-wal") || ends_with(name, "-shm")) continue;
        out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Raw SQL against the file, for states the store itself never writes.
void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    SqliteSettingsStoreTest() { Log::set_echo(false); }
    fs::path file() const { return dir.path() / "settings.db"; }
    TempDir dir;
};

TEST_F(SqliteSettingsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    for (bool survive_power_loss : {true, false}) {
        SCOPED_TRACE(survive_power_loss);
        fs::remove_all(dir.path() / "run");
        const fs::path run = dir.path() / "run";
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = SqliteSettingsStore::open(run, {.survive_power_loss = survive_power_loss});
            store->set_int("Level", 12);
            store->set_float("MusicSensitivity", 0.35f);
            store->set_string("LastRewardTime", "2026-12-22T10:00:00+00:00");
            store->set_int("RetryLevelCheck", 1);
            store->delete_key("RetryLevelCheck");
            store->set_int("Level", 13);
            raise(SIGKILL);
            _exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        // The log was never folded back into the main file: the reopen below must
        // recover the writes from it.
        EXPECT_TRUE(fs::exists(run / "settings.db-wal"));

        auto store = SqliteSettingsStore::open(run);
        EXPECT_EQ(store->get_int("Level"), 13);
        EXPECT_EQ(store->get_float("MusicSensitivity"), 0.35f);
        EXPECT_EQ(store->get_string("LastRewardTime"), "2026-12-22T10:00:00+00:00");
        EXPECT_FALSE(store->has_key("RetryLevelCheck"));
    }
}

TEST_F(SqliteSettingsStoreTest, TheFileIsInWalModeWithTheDocumentedTable) {
    SqliteSettingsStore::open(dir.path())->set_int("Level", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, value FROM settings WHERE key = 'Level'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "int");
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SqliteSettingsStoreTest, OpenCreatesMissingDirectories) {
    auto store = SqliteSettingsStore::open(dir.path() / "a" / "b", {.file_name = "progress.db"});
    store->set_int("Level", 2);
    EXPECT_TRUE(store->on_disk());
    EXPECT_EQ(store->file(), dir.path() / "a" / "b" / "progress.db");
    EXPECT_TRUE(fs::exists(store->file()));
}

// A damaged file is renamed, byte for byte, with its log beside it; an error names
// the kept copy; the game goes on with an empty store that saves.
TEST_F(SqliteSettingsStoreTest, AnUnreadableFileIsKeptAsideAndAFreshStoreStarts) {
    std::string valid;
    {
        auto store = SqliteSettingsStore::open(dir.path());
        for (int i = 0; i < 200; ++i) store->set_string("key" + std::to_string(i), std::string(100, 'v'));
    }
    valid = read_file(file());
    ASSERT_GT(valid.size(), 3 * 4096u);
    const std::string header_only_page = valid.substr(0, 4096);

    struct Case {
        const char* name;
        std::string bytes;
        const char* wal;  // a -wal file left beside it, or null
        bool rows_survive = false;  // the settings on its readable pages are kept
    };
    const Case cases[] = {
        {"garbage text", std::string(5000, 'G'), nullptr},
        {"garbage with its log", "not a database at all", "and not a log either"},
        {"cut inside the header", valid.substr(0, 60), nullptr},
        {"only the first page", header_only_page, nullptr},
        {"cut in half", valid.substr(0, valid.size() / 2), nullptr},
        {"last page lost", valid.substr(0, valid.size() - 4096), nullptr},
        {"page torn mid-way", valid.substr(0, valid.size() - 1000), nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& p : fs::directory_iterator(dir.path())) fs::remove(p.path());
        write_file(file(), c.bytes);
        if (c.wal) write_file(dir.path() / "settings.db-wal", c.wal);

        LogCapture log;
        auto store = SqliteSettingsStore::open(dir.path());

        auto kept = kept_files(dir.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(read_file(kept[0]), c.bytes);
        if (c.wal) {
            EXPECT_EQ(read_file(kept[0].string() + "-wal"), c.wal);
            EXPECT_NE(read_file(dir.path() / "settings.db-wal"), c.wal);
        }
        bool named = false;
        for (const auto& line : log.lines())
            named |= line.level == LogLevel::error && line.text.find(kept[0].string()) != std::string::npos;
        EXPECT_TRUE(named);

        EXPECT_TRUE(store->on_disk());
        // What can still be read is kept exactly as it was written, and nothing else.
        for (int i = 0; i < 200; ++i) {
            if (auto v = store->get_string("key" + std::to_string(i))) {
                EXPECT_EQ(*v, std::string(100, 'v'));
            }
        }
        EXPECT_EQ(store->has_key("key0"), c.rows_survive);
        store->set_int("Level", 5);
        store.reset();
        EXPECT_EQ(SqliteSettingsStore::open(dir.path())->get_int("Level"), 5);
        EXPECT_EQ(kept_files(dir.path()).size(), kept.size());
    }
}

TEST_F(SqliteSettingsStoreTest, ADatabaseOfAnotherShapeIsKeptAsideToo) {
    run_sql(file(), "CREATE TABLE settings (name TEXT, amount INTEGER); INSERT INTO settings VALUES ('coins', 9);");
    auto store = SqliteSettingsStore::open(dir.path());
    auto kept = kept_files(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    store->set_int("totalGolds", 9);
    EXPECT_EQ(store->get_int("totalGolds"), 9);
    // The kept copy still opens and still holds what it held.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(kept[0].c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT amount FROM settings WHERE name = 'coins'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 9);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SqliteSettingsStoreTest, TwoBadStartsInOneSecondKeepTwoCopies) {
    write_file(file(), "first bad file, long enough to be more than a header: " + std::string(200, '1'));
    SqliteSettingsStore::open(dir.path()).reset();
    // Damage the fresh file in turn.
    write_file(file(), "second bad file, long enough to be more than a header: " + std::string(200, '2'));
    SqliteSettingsStore::open(dir.path()).reset();
    auto kept = kept_files(dir.path());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NE(read_file(kept[0]), read_file(kept[1]));
}

TEST_F(SqliteSettingsStoreTest, AnEmptyFileIsSimplyANewStore) {
    write_file(file(), "");
    LogCapture log;
    auto store = SqliteSettingsStore::open(dir.path());
    EXPECT_TRUE(kept_files(dir.path()).empty());
    EXPECT_TRUE(log.lines().empty());
    store->set_int("Level", 1);
    EXPECT_EQ(store->get_int("Level"), 1);
}

TEST_F(SqliteSettingsStoreTest, WhenTheDiskRefusesTheRunKeepsSettingsInMemory) {
    // A directory path that runs through a plain file cannot be created, even by root.
    write_file(dir.path() / "plain", "x");
    LogCapture log;
    auto store = SqliteSettingsStore::open(dir.path() / "plain" / "data");
    EXPECT_FALSE(store->on_disk());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);
    store->set_string("LastRewardTime", "2026-12-22T10:00:00+00:00");
    EXPECT_EQ(store->get_string("LastRewardTime"), "2026-12-22T10:00:00+00:00");
}

TEST_F(SqliteSettingsStoreTest, UnreadableRowsReadAbsentAndWarnWhileOthersStillRead) {
    SqliteSettingsStore::open(dir.path())->set_int("Level", 3);
    run_sql(file(),
            "INSERT INTO settings VALUES ('text as int', 'int', 'abc');"
            "INSERT INTO settings VALUES ('null int', 'int', NULL);"
            "INSERT INTO settings VALUES ('blob float', 'float', x'0102');"
            "INSERT INTO settings VALUES ('blob string', 'string', x'41');"
            "INSERT INTO settings VALUES ('unknown type', 'colour', 'red');"
            "INSERT INTO settings VALUES ('huge int', 'int', 5000000000);");
    auto store = SqliteSettingsStore::open(dir.path());
    EXPECT_TRUE(kept_files(dir.path()).empty());
    for (const char* key : {"text as int", "null int", "blob float", "blob string", "unknown type", "huge int"}) {
        SCOPED_TRACE(key);
        LogCapture log;
        EXPECT_EQ(store->get_int(key), std::nullopt);
        EXPECT_EQ(store->get_float(key), std::nullopt);
        EXPECT_EQ(store->get_string(key), std::nullopt);
        EXPECT_TRUE(store->has_key(key));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
        EXPECT_NE(log.lines()[0].text.find(std::string("\"") + key + "\""), std::string::npos) << log.lines()[0].text;
    }
    EXPECT_EQ(store->get_int("Level"), 3);
    // Writing over a bad row repairs it.
    store->set_int("text as int", 4);
    EXPECT_EQ(store->get_int("text as int"), 4);
}

// A data folder the game may read but not write, left by a clean close (no log beside
// the file) or by a kill (log and index beside it): the saved progress plays, this
// run's changes live in memory, the store says it is not saving, and nothing is
// written to the folder. Root writes anywhere, so as root a child turns "nobody".
TEST_F(SqliteSettingsStoreTest, AReadOnlyFolderStillShowsTheSavedProgress) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "left by a kill" : "left by a clean close");
        const fs::path run = dir.path() / (killed ? "killed" : "closed");
        pid_t writer = fork();
        ASSERT_NE(writer, -1);
        if (writer == 0) {
            auto store = SqliteSettingsStore::open(run);
            store->set_int("totalGolds", 500);
            store->set_string("LastRewardTime", "2026-12-22T10:00:00.0000000+01:00");
            if (killed) _exit(0);  // no close: the log stays unfolded
            store.reset();
            _exit(0);
        }
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(fs::exists(run / "settings.db-wal"), killed);

        const bool root = geteuid() == 0;
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        const auto folder = root ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec
                                 : fs::perms::owner_read | fs::perms::owner_exec;
        const auto files = root ? fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::others_read
                                : fs::perms::owner_read;
        fs::permissions(run, folder);
        for (const auto& e : fs::directory_iterator(run)) fs::permissions(e.path(), files);
        std::vector<std::string> before;
        for (const auto& e : fs::directory_iterator(run)) before.push_back(e.path().filename().string());

        pid_t reader = fork();
        ASSERT_NE(reader, -1);
        if (reader == 0) {
            if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
            Log::set_echo(false);
            auto store = SqliteSettingsStore::open(run);
            if (!store->on_disk()) _exit(11);
            if (store->writable() || store->saving()) _exit(12);
            if (store->get_int("totalGolds") != 500) _exit(13);
            if (store->get_string("LastRewardTime") != "2026-12-22T10:00:00.0000000+01:00") _exit(14);
            store->set_int("totalGolds", 600);
            if (store->get_int("totalGolds") != 600) _exit(15);
            store.reset();
            _exit(0);
        }
        waitpid(reader, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "11: in memory, 12: said it saves, 13/14: progress not read";
        std::vector<std::string> after;
        for (const auto& e : fs::directory_iterator(run)) after.push_back(e.path().filename().string());
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
        fs::permissions(run, fs::perms::owner_all);
        for (const auto& e : fs::directory_iterator(run)) fs::permissions(e.path(), fs::perms::owner_all);
        EXPECT_EQ(SqliteSettingsStore::open(run)->get_int("totalGolds"), 500) << "the run's change stayed in memory";
    }
}

// Another program holding the file exclusively shuts out every reader; the saved
// progress is still shown, read from a private copy of the file and its log.
TEST_F(SqliteSettingsStoreTest, AFileHeldExclusivelyByAnotherProgramStillShowsTheSavedProgress) {
    SqliteSettingsStore::open(dir.path())->set_int("totalGolds", 500);
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file().c_str(), &db);
        int rc = sqlite3_exec(db,
                              "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                              " UPDATE settings SET value = 700 WHERE key = 'totalGolds'; COMMIT;",
                              nullptr, nullptr, nullptr);
        char c = rc == SQLITE_OK ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        LogCapture log;
        auto store = SqliteSettingsStore::open(dir.path());
        EXPECT_TRUE(store->on_disk());
        EXPECT_FALSE(store->saving());
        EXPECT_EQ(store->get_int("totalGolds"), 700);
    }
    (void)!write(done[1], "x", 1);
    int status = 0;
    waitpid(holder, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
    EXPECT_EQ(SqliteSettingsStore::open(dir.path())->get_int("totalGolds"), 700);
}

// What the file holds of the three keys one test action writes, read by a second
// connection: "old" (none of it), "new" (all of it) or "split".
std::string action_state(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "unopenable";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr);
    std::map<std::string, std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    const std::map<std::string, std::string> before{{"RetryLevel", "3"}, {"totalGolds", "2500"}};
    const std::map<std::string, std::string> after{{"LastReward", "2"}, {"totalGolds", "500"}, {"totalbomb1_inhand", "15"}};
    return rows == before ? "old" : rows == after ? "new" : "split";
}

void seed_action(SettingsStore& store) {
    store.set_int("totalGolds", 2500);
    store.set_int("RetryLevel", 3);
}

bool run_action(SettingsStore& store) {
    auto action = store.transaction();
    store.set_int("totalGolds", 500);
    store.set_int("totalbomb1_inhand", 15);
    store.delete_key("RetryLevel");
    store.set_int("LastReward", 2);
    return action.commit();
}

// A disk that refuses any one step of an action's commit (its start, any write, the
// commit itself) stores none of it; the run plays on with the action and stores it
// whole with the next write that gets through.
TEST_F(SqliteSettingsStoreTest, AnActionIsStoredWholeOrNotAtAllWhicheverStepTheDiskRefuses) {
    int refusals = 0;
    for (int refuse = 1;; ++refuse) {
        SCOPED_TRACE(refuse);
        const fs::path run = dir.path() / ("run" + std::to_string(refuse));
        auto store = SqliteSettingsStore::open(run);
        seed_action(*store);
        int step = 0;
        bool refused = false;
        store->set_write_probe([&] {
            refused |= ++step == refuse;
            return step != refuse;
        });
        LogCapture log;
        const bool stored = run_action(*store);
        store->set_write_probe({});
        if (!refused) break;
        const std::string state = action_state(run / "settings.db");
        EXPECT_EQ(state, stored ? "new" : "old");
        refusals += stored ? 0 : 1;
        EXPECT_EQ(store->get_int("totalGolds"), 500);
        EXPECT_EQ(store->saving(), stored);
        store->set_int("Level", 1);
        EXPECT_TRUE(store->saving());
        store->delete_key("Level");
        EXPECT_EQ(action_state(run / "settings.db"), "new");
    }
    // BEGIN, four writes and COMMIT can each be refused.
    EXPECT_EQ(refusals, 6);
}

// The same with the process killed at each step, the write calls of the action included.
TEST_F(SqliteSettingsStoreTest, AnActionKilledAtAnyStepIsStoredWholeOrNotAtAll) {
    int kills = 0;
    for (int kill_at = 1; kill_at < 100; ++kill_at) {
        SCOPED_TRACE(kill_at);
        const fs::path run = dir.path() / ("run" + std::to_string(kill_at));
        seed_action(*SqliteSettingsStore::open(run));
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = SqliteSettingsStore::open(run);
            int step = 0;
            store->set_write_probe([&] {
                if (++step == kill_at) raise(SIGKILL);
                return true;
            });
            run_action(*store);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const std::string state = action_state(run / "settings.db");
        EXPECT_TRUE(state == "old" || state == "new") << state;
        if (!WIFSIGNALED(status)) {
            EXPECT_EQ(state, "new");
            break;
        }
        ++kills;
    }
    // Four write calls, BEGIN, four statements, COMMIT and the moment after it.
    EXPECT_EQ(kills, 11);
}

// Another copy of the game (or a backup tool) holding the write lock: the game does not
// wait for it, tells the trace the write did not land, plays on with the value and
// stores it once the lock is free.
TEST_F(SqliteSettingsStoreTest, AWriteThatFindsTheLockTakenIsKeptAndStoredLater) {
    auto store = SqliteSettingsStore::open(dir.path());
    store->set_int("Level", 3);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    testing::TraceLines trace;
    LogCapture log;
    store->set_int("Level", 4);
    store->delete_key("RetryLevel");
    EXPECT_EQ(store->get_int("Level"), 4);
    EXPECT_EQ(store->pending(), 2u);
    auto lines = trace.of_kind("setting");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], nlohmann::json({{"op", "set"}, {"key", "Level"}, {"value", 4}, {"failed", true}}));
    EXPECT_EQ(lines[1], nlohmann::json({{"op", "delete"}, {"key", "RetryLevel"}, {"failed", true}}));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    trace.clear();
    store->set_int("Coins", 10);
    EXPECT_EQ(store->pending(), 0u);
    lines = trace.of_kind("setting");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], nlohmann::json({{"op", "set"}, {"key", "Level"}, {"value", 4}}));
    EXPECT_EQ(lines[2], nlohmann::json({{"op", "set"}, {"key", "Coins"}, {"value", 10}}));
    store.reset();
    auto reopened = SqliteSettingsStore::open(dir.path());
    EXPECT_EQ(reopened->get_int("Level"), 4);
    EXPECT_EQ(reopened->get_int("Coins"), 10);
}

}  // namespace
}  // namespace qs::platform
