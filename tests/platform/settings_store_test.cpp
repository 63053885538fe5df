// What every settings backend must do the same way: the disk store is checked after
// a reopen, so a value that only lived in memory would fail here.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "platform/memory_settings_store.h"
#include "platform/sqlite_settings_store.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/trace_lines.h"

namespace qs::platform {
namespace {

using testing::TempDir;
using testing::TraceLines;

// Has nothing to load again, so reopen() keeps the same store and the shared tests simply read on
// from it.
struct MemoryBackend {
    std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
    void reopen() {}
};

struct SqliteBackend {
    // Declared before the store, so it exists when the store is opened and is removed only after
    // the store has been closed.
    TempDir dir;
    std::unique_ptr<SettingsStore> store = SqliteSettingsStore::open(dir.path());
    void reopen() {
        // Closes the old store first. Assigning directly would open the second one while the first
        // still had the same files open.
        store.reset();
        store = SqliteSettingsStore::open(dir.path());
    }
};

// Runs each test below once for every backend. A backend needs a store pointer and a reopen()
// after which the stored values can still be read.
template <typename Backend>
class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { Log::set_echo(false); }
    // Fetched anew for each use, because reopen() may replace the object and leave an older
    // reference dangling.
    SettingsStore& store() { return *backend.store; }
    Backend backend;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(SettingsStoreTest, Backends);

TYPED_TEST(SettingsStoreTest, ValuesOfEachTypeReadBackExactly) {
    // The three lists cover the ends of each range along with values that a conversion to text or
    // to another number type could easily damage.
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    const float floats[] = {0.2f, 1.0f, -0.0f, FLT_MIN, FLT_MAX, -FLT_MAX, 1e-45f /* denormal */};
    // The explicit length of 10 keeps the nul and the text after it; built from the literal alone,
    // the string would end at "nul".
    const std::string strings[] = {"", "2026-12-22T10:00:00.0000000+01:00", "quote \" back \\ tab \t line \n",
                                   std::string("nul\0inside", 10), "\xc3\xa9t\xc3\xa9 \xe2\x98\x83", std::string(100000, 'x')};
    for (int i = 0; i < 5; ++i) this->store().set_int("int" + std::to_string(i), ints[i]);
    for (int i = 0; i < 7; ++i) this->store().set_float("float" + std::to_string(i), floats[i]);
    for (int i = 0; i < 6; ++i) this->store().set_string("string" + std::to_string(i), strings[i]);
    this->backend.reopen();

    for (int i = 0; i < 5; ++i) EXPECT_EQ(this->store().get_int("int" + std::to_string(i)), ints[i]) << i;
    for (int i = 0; i < 7; ++i) {
        auto f = this->store().get_float("float" + std::to_string(i));
        ASSERT_TRUE(f.has_value()) << i;
        // Negative zero compares equal to zero, so the sign has to be checked apart from the
        // value.
        EXPECT_EQ(std::signbit(*f), std::signbit(floats[i])) << i;
        EXPECT_EQ(*f, floats[i]) << i;
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(this->store().get_string("string" + std::to_string(i)), strings[i]) << i;
}

TYPED_TEST(SettingsStoreTest, KeysAreExactTexts) {
    // Close cousins of real keys must never read each other's values.
    this->store().set_int("task1", 1);
    // Differs from the key before it only in the case of one letter, so a lookup that ignores case
    // would mix the two up.
    this->store().set_int("Task1", 2);
    this->store().set_int("task10", 3);
    // An empty text is a key like any other.
    this->store().set_int("", 4);
    this->store().set_int("ads.consent", 5);
    this->backend.reopen();
    EXPECT_EQ(this->store().get_int("task1"), 1);
    EXPECT_EQ(this->store().get_int("Task1"), 2);
    EXPECT_EQ(this->store().get_int("task10"), 3);
    EXPECT_EQ(this->store().get_int(""), 4);
    EXPECT_EQ(this->store().get_int("ads.consent"), 5);
    // The beginning of stored keys is not itself a key.
    EXPECT_FALSE(this->store().has_key("task"));
}

TYPED_TEST(SettingsStoreTest, MissingKeyReadsAbsentWithoutComplaint) {
    LogCapture log;
    EXPECT_EQ(this->store().get_int("Level"), std::nullopt);
    EXPECT_EQ(this->store().get_float("MusicSensitivity"), std::nullopt);
    EXPECT_EQ(this->store().get_string("LastRewardTime"), std::nullopt);
    EXPECT_FALSE(this->store().has_key("Level"));
    // Absence is the normal state on a first start, so it must not fill the log with warnings.
    EXPECT_TRUE(log.lines().empty());
}

TYPED_TEST(SettingsStoreTest, WrongTypeReadsAbsentAndWarnsNamingTheKey) {
    this->store().set_int("i", 3);
    this->store().set_float("f", 0.5f);
    this->store().set_string("s", "12");  // looks like a number, still a text
    this->backend.reopen();
    // Begins after the writes and the reopen, so it holds only what the reads below report.
    LogCapture log;
    // A key and what each getter must return for it; just the getter of the stored type finds a
    // value.
    struct Case {
        const char* key;
        std::optional<int> as_int;
        std::optional<float> as_float;
        std::optional<std::string> as_string;
    };
    const Case cases[] = {
        {"i", 3, std::nullopt, std::nullopt},
        {"f", std::nullopt, 0.5f, std::nullopt},
        {"s", std::nullopt, std::nullopt, "12"},
    };
    for (const auto& c : cases) {
        // Emptied for each key, so that a warning about one cannot stand in for a missing warning
        // about the next.
        log.clear();
        EXPECT_EQ(this->store().get_int(c.key), c.as_int) << c.key;
        EXPECT_EQ(this->store().get_float(c.key), c.as_float) << c.key;
        EXPECT_EQ(this->store().get_string(c.key), c.as_string) << c.key;
        // A value of another type still counts as present, even though two of the getters report
        // it absent.
        EXPECT_TRUE(this->store().has_key(c.key));
        ASSERT_FALSE(log.lines().empty()) << c.key;
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.level, LogLevel::warning);
            // Searching with the quotes included keeps a short key such as s from matching a
            // letter somewhere in the message.
            EXPECT_NE(line.text.find(std::string("\"") + c.key + "\""), std::string::npos) << line.text;
        }
    }
}

TYPED_TEST(SettingsStoreTest, ABadValueWarnsOnceUntilTheKeyIsWrittenAgain) {
    // Counters are read every frame; one bad key must not fill the log.
    this->store().set_string("totalGolds", "lots");
    LogCapture log;
    // Three reads give one line: the store remembers that it has already warned about this key.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(this->store().get_int("totalGolds"), std::nullopt);
    EXPECT_EQ(log.lines().size(), 1u);
    // Any new write ends that silence, even one of the same wrong type, so the next failed read
    // brings the count to 2.
    this->store().set_string("totalGolds", "still lots");
    EXPECT_EQ(this->store().get_int("totalGolds"), std::nullopt);
    EXPECT_EQ(log.lines().size(), 2u);
}

TYPED_TEST(SettingsStoreTest, AnOverwriteMayChangeTheType) {
    this->store().set_string("LastReward", "3");
    // Replaces the text instead of standing beside it; the key must not answer to both types after
    // the reopen.
    this->store().set_int("LastReward", 3);
    this->backend.reopen();
    EXPECT_EQ(this->store().get_int("LastReward"), 3);
    EXPECT_EQ(this->store().get_string("LastReward"), std::nullopt);
}

TYPED_TEST(SettingsStoreTest, DeletedKeyIsGoneAfterReopen) {
    this->store().set_string("LastRewardTime", "2026-12-22T10:00:00+00:00");
    this->store().set_int("LastReward", 2);
    this->store().delete_key("LastRewardTime");
    // Deleting a key that was never written must do no harm to the others.
    this->store().delete_key("NeverWritten");
    this->backend.reopen();
    EXPECT_FALSE(this->store().has_key("LastRewardTime"));
    EXPECT_EQ(this->store().get_string("LastRewardTime"), std::nullopt);
    EXPECT_EQ(this->store().get_int("LastReward"), 2);
}

TYPED_TEST(SettingsStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    this->store().set_float("SoundSensitivity", 0.7f);
    // Starts after the good write, so any line in it would have to come from a refused one.
    TraceLines trace;
    LogCapture log;
    for (float bad : {NAN, INFINITY, -INFINITY}) this->store().set_float("SoundSensitivity", bad);
    this->backend.reopen();
    EXPECT_EQ(this->store().get_float("SoundSensitivity"), 0.7f);
    // Each of the three refusals is logged, unlike the repeated reads of a bad value, which warn
    // once.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(trace.of_kind("setting").empty());
}

TYPED_TEST(SettingsStoreTest, EveryWriteIsTraced) {
    TraceLines trace;
    this->store().set_int("Level", 4);
    this->store().set_float("MusicSensitivity", 0.2f);
    this->store().set_string("LastRewardTime", "2026-12-22T10:00:00+00:00");
    this->store().delete_key("LastRewardTime");
    (void)this->store().get_int("Level");  // reads are not traced

    auto lines = trace.of_kind("setting");
    // Five calls give four lines, as the read leaves none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"op":"set","key":"Level","value":4})"));
    // The float the caller wrote, not its widened double 0.200000003.
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"op":"set","key":"MusicSensitivity","value":0.2})"));
    EXPECT_EQ(lines[2],
              nlohmann::json::parse(R"({"op":"set","key":"LastRewardTime","value":"2026-12-22T10:00:00+00:00"})"));
    EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"op":"delete","key":"LastRewardTime"})"));
    // The JSON comparison above treats 4 and 4.0 as equal, so the integer type needs a check of
    // its own.
    EXPECT_TRUE(lines[0]["value"].is_number_integer());
}

// One action's writes: held until the outermost transaction ends, seen by reads
// meanwhile, then stored and traced together under one commit number.
TYPED_TEST(SettingsStoreTest, ATransactionStoresItsWritesTogetherWhenTheOutermostEnds) {
    // Good until reopen(), which may destroy the store behind it; the checks after that go through
    // store() again.
    auto& s = this->store();
    s.set_int("totalGolds", 2500);
    s.set_int("RetryLevel", 3);
    TraceLines trace;
    {
        auto purchase = s.transaction();
        s.set_int("totalGolds", 500);
        {
            auto inner = s.transaction();  // joins the outer one
            s.set_int("totalbomb1_inhand", 15);
            s.delete_key("RetryLevel");
        }
        s.set_int("totalGolds", 400);  // the newest value of a key is the one stored
        // The inner transaction has already ended, yet nothing may have been traced, because only
        // the end of the outer one stores anything.
        EXPECT_TRUE(trace.of_kind("setting").empty());
        // Reads look at the held writes before the stored values: 400 here, while 2500 is still
        // what is stored.
        EXPECT_EQ(s.get_int("totalGolds"), 400);
        EXPECT_EQ(s.get_int("totalbomb1_inhand"), 15);
        EXPECT_FALSE(s.has_key("RetryLevel"));
        EXPECT_TRUE(s.in_transaction());
    }
    EXPECT_FALSE(s.in_transaction());
    auto lines = trace.of_kind("setting");
    // Four writes give three lines: totalGolds was written as 500 and then 400, and keeps its
    // first place in the order with its last value.
    ASSERT_EQ(lines.size(), 3u);
    // Falls back to 0 when the field is absent, so a missing commit number fails the next check
    // instead of throwing.
    const auto tx = lines[0].value("tx", 0);
    EXPECT_GT(tx, 0);
    EXPECT_EQ(lines[0], nlohmann::json({{"op", "set"}, {"key", "totalGolds"}, {"value", 400}, {"tx", tx}}));
    EXPECT_EQ(lines[1], nlohmann::json({{"op", "set"}, {"key", "totalbomb1_inhand"}, {"value", 15}, {"tx", tx}}));
    EXPECT_EQ(lines[2], nlohmann::json({{"op", "delete"}, {"key", "RetryLevel"}, {"tx", tx}}));

    this->backend.reopen();
    // A commit that reached only memory would read 2500 here on the disk backend.
    EXPECT_EQ(this->store().get_int("totalGolds"), 400);
    EXPECT_EQ(this->store().get_int("totalbomb1_inhand"), 15);
    EXPECT_FALSE(this->store().has_key("RetryLevel"));
}

TYPED_TEST(SettingsStoreTest, AnAbandonedActionStoresNothingOfItAndSaysWhy) {
    auto& s = this->store();
    s.set_int("totalGolds", 2500);
    TraceLines trace;
    LogCapture log;
    {
        auto claim = s.transaction();
        s.set_int("totalGolds", 3500);
        {
            auto inner = s.transaction();
            // Giving up the inner transaction dooms the outer one as well, since both are parts of
            // the same action.
            inner.abandon("the coins cannot be read");
        }
        s.set_int("LastReward", 1);  // after the abandon: dropped too
        // Reports the failure to the caller; the write of 3500 made before the abandon is thrown
        // away with the rest.
        EXPECT_FALSE(claim.commit());
    }
    EXPECT_TRUE(trace.of_kind("setting").empty());
    // The explicit commit and the later end of the scope together log the reason just once.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);
    EXPECT_NE(log.lines()[0].text.find("the coins cannot be read"), std::string::npos);
    this->backend.reopen();
    // The value from before the action is still there, and LastReward was never created.
    EXPECT_EQ(this->store().get_int("totalGolds"), 2500);
    EXPECT_FALSE(this->store().has_key("LastReward"));
    // The next action is not touched by the last one's abandon.
    { auto next = this->store().transaction(); this->store().set_int("LastReward", 2); }
    EXPECT_EQ(this->store().get_int("LastReward"), 2);
}

TYPED_TEST(SettingsStoreTest, TheCommitListenerHearsEachStoredCommitOnce) {
    int commits = 0;
    // Counts commits, not writes: the single write is one, the transaction with two writes is one,
    // and the empty transaction adds none, which makes 2.
    this->store().set_commit_listener([&] { ++commits; });
    this->store().set_int("Level", 1);
    {
        auto win = this->store().transaction();
        this->store().set_int("Level", 2);
        this->store().set_int("CurrentSelectedLevel", 2);
    }
    { auto nothing = this->store().transaction(); }
    EXPECT_EQ(commits, 2);
}

}  // namespace
}  // namespace qs::platform
