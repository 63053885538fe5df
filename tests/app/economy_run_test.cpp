#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "tests/app/trace_order.h"

namespace qs::app {
namespace {

using testing::expect_in_order;

// One scripted run on a fixed clock, its trace kept.
std::vector<std::string> run_script(const std::filesystem::path& data, const std::string& clock, const std::string& script) {
    std::vector<std::string> trace;
    Options o;
    o.headless = true;
    o.data_dir = data.string();
    o.clock = clock;
    o.content_dir = std::string(QS_TEST_SOURCE_DIR) + "/content";
    o.script = o.content_dir + "/demo/" + script;
    Runner runner(o);
    if (!runner.start()) return trace;
    Trace::open_callback([&](std::string_view l) { trace.emplace_back(l); });
    for (int frames = 0; runner.step(1.0 / 60) && frames < 60 * 60; ++frames) {
    }
    runner.finish();
    Trace::close();
    return trace;
}

// The calendar, the store and the magic cards from a fresh install, and the calendar
// again a day later, with every settings write they make in the trace.
TEST(EconomyRun, ClaimTwoDaysBuyAPackWinAndTurnTheCardsThenClaimTheNextDay) {
    Log::set_echo(false);
    char tmpl[] = "/tmp/qs-economy-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    auto first = run_script(dir, "2026-12-22T10:00:00+01:00", "economy.script");
    auto next_day = run_script(dir, "2026-12-24T10:30:00+01:00", "economy-next-day.script");
    std::filesystem::remove_all(dir);

    expect_in_order(first, {
        R"("kind":"scene","name":"MainMenu")",
        R"("kind":"click","name":"Claim")",
        "Reward [1000] Claimed!",
        R"("key":"totalGolds","value":1000)",
        R"("key":"LastReward","value":1)",
        // The device's time when the menu opened, three seconds into the run.
        R"("key":"LastRewardTime","value":"2026-12-22T10:00:03.0000000+01:00")",
        "Player can claim prize 2",
        R"("kind":"click","name":"Claim")",
        R"("key":"totalGolds","value":2500)",
        R"("key":"LastReward","value":2)",
        R"("key":"LastRewardTime","value":"2026-12-23T10:00:04.0000000+01:00")",
        R"("kind":"click","name":"Pack 0")",
        R"("key":"totalGolds","value":500)",
        R"("key":"totalbomb1_inhand","value":15)",
        R"("kind":"scene","name":"GamePlay")",
        R"("key":"CurrentSelectedLevel","value":1)",
        R"("kind":"click","name":"Card")",
        R"("kind":"setting","op":"set")",
        R"("kind":"click","name":"Next")",
    });
    // Each turned card granted at once: a settings write follows each click on a card,
    // but on the two kinds that grant nothing.
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        const std::string& line = first[i];
        if (line.find(R"("kind":"click","name":"Card")") == std::string::npos) continue;
        if (line.find("/Health/") != std::string::npos || line.find("/Grenades/") != std::string::npos) continue;
        EXPECT_NE(first[i + 1].find(R"("kind":"setting")"), std::string::npos) << line << "\n" << first[i + 1];
    }

    expect_in_order(next_day, {
        "Player can claim prize 3",
        R"("kind":"click","name":"Claim")",
        "Reward [2000] Claimed!",
        R"("key":"totalbomb1_inhand")",
        R"("key":"LastReward","value":3)",
    });
}

}  // namespace
}  // namespace qs::app
