/*
 * Follows log lines into an open trace, comparing the exact JSON, and checks that logging still
 * works with no trace open.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace qs {

TEST(Trace, LogLinesReachTheTraceAsEscapedJson) {
    std::vector<std::string> lines;
    Trace::open_callback([&](std::string_view l) { lines.emplace_back(l); });
    Trace::set_clock(1.5, 90);
    Log::set_echo(false);
    Log::warning("Sound: \"x\" not found!");
    // The callback refers to the local list, so the trace must be closed before the test returns.
    Trace::close();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"t":1.5000,"frame":90,"kind":"log","level":"warning","text":"Sound: \"x\" not found!"})");
}

TEST(Trace, ClosedTraceWritesNothing) {
    LogCapture capture;
    Log::set_echo(false);
    Trace::event("scene").str("name", "MainMenu").integer("index", 2).end();
    Log::info("hello");
    EXPECT_TRUE(capture.contains("hello", LogLevel::info));
}

}  // namespace qs
