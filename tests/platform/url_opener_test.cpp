/*
 * Checks what two URL openers do with an address and how text is percent-encoded. The openers are
 * observed through a trace collector, a log capture and, for the SDL one, a launch function passed
 * to its constructor, so these tests see each launch as a plain call. A launch result of 0 passes
 * quietly, while -1 leaves a warning. The encoding test needs none of this and compares input with
 * output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/percent_encode.h"
#include "platform/recording_url_opener.h"
#include "platform/sdl_url_opener.h"
#include "tests/platform/trace_lines.h"

namespace qs::platform {
namespace {

using ::testing::ElementsAre;
using testing::TraceLines;

TEST(RecordingUrlOpener, RecordsAndTracesEveryAddress) {
    TraceLines trace;
    RecordingUrlOpener opener;
    opener.open("https://example.com/privacy");
    opener.open("not even an address");
    // The second text is no address, yet it is kept too: this opener records without judging, in
    // call order.
    EXPECT_THAT(opener.opened(), ElementsAre("https://example.com/privacy", "not even an address"));
    auto lines = trace.of_kind("url");
    ASSERT_EQ(lines.size(), 2u);
    // of_kind has dropped the time, frame and kind, so equality here means that url is the only
    // other field.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"url":"https://example.com/privacy"})"));
}

TEST(SdlUrlOpener, OpensOnlyWebAddressesAndTracesThemAll) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme matches in either case, a host must follow the two slashes, and a space, newline
    // or NUL refuses the whole address. The explicit length 25 keeps the NUL and the tail after
    // it; without it the string would end after 20 characters as an address that opens.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/A", true},
        {"https://example.com/a%20b?q=1#top", true},
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example.game", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"https:example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--option", false},
        {std::string("https://example.com/\0tail", 25), false},
        {"ftp://example.com", false},
    };
    Log::set_echo(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Made anew for each case, so the counts below belong to one open call.
        TraceLines trace;
        LogCapture log;
        std::vector<std::string> launched;
        SdlUrlOpener opener([&](const char* url) {
            launched.emplace_back(url);
            return 0;
        });
        opener.open(c.url);
        EXPECT_EQ(launched.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(launched[0], c.url);
        }
        EXPECT_EQ(log.lines().size(), c.opened ? 0u : 1u);
        auto lines = trace.of_kind("url");
        ASSERT_EQ(lines.size(), 1u);
        // Refused addresses are traced as well, unaltered.
        EXPECT_EQ(lines[0]["url"], c.url);
    }
}

TEST(SdlUrlOpener, AFailedLaunchIsLogged) {
    Log::set_echo(false);
    LogCapture log;
    SdlUrlOpener opener([](const char*) { return -1; });
    opener.open("https://example.com");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
}

TEST(PercentEncode, LeavesOnlyUnreservedCharactersAsTheyAre) {
    // Encoding goes byte by byte, so the two-byte \xc3\xa9 gives two escapes, and a percent sign
    // is itself escaped: 100% becomes 100%25. The length 3 keeps the leading NUL in the input.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"com.example.Game_2~x-y", "com.example.Game_2~x-y"},
        {"a b", "a%20b"},
        {"id&evil=1", "id%26evil%3D1"},
        {"../?#/", "..%2F%3F%23%2F"},
        {"100%", "100%25"},
        {"+", "%2B"},
        {"\xc3\xa9", "%C3%A9"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"\r\n", "%0D%0A"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(percent_encode(in), out) << in;
}

}  // namespace
}  // namespace qs::platform
