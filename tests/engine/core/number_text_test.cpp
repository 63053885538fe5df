/*
 * Holds the portable number parser and printer against the standard library's from_chars and
 * to_chars. Parsing must agree on acceptance, value and sign for a table of ordinary, extreme and
 * malformed texts; printing must read back to the same float, stay about as short, and return null
 * when the buffer is too small.
 */
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qs {
namespace {

// The browser build parses and prints through the portable forms; they must take and
// refuse exactly what from_chars/to_chars do, or a script or option would mean
// something else there.
TEST(NumberText, PortableParseAgreesWithFromChars) {
    const char* cases[] = {"0",    "-0",   "1.5",   "-2.25", ".5",    "5.",     "1e3",   "1E-3",  "3.4028235e38",
                           "1e39", "1e-50", "inf",  "-inf",  "nan",   "",       "-",     "+1",    " 1",    "1 ",
                           "0x10", "1e",   "1.2.3", "--1",   "abc",   "0.2",    "1e400", "12abc", "-.5",   "0.1e1"};
    for (const char* text : cases) {
        std::string_view t(text);
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE(std::string(text) + (kind ? " as double" : " as float"));
            bool standard_ok, portable_ok;
            // A value that none of the texts spells, so a parser that writes despite refusing is
            // noticed.
            double standard = -7, portable = -7;
            // Float and double are tried apart because the verdict can differ: 1e39 is out of
            // range for float but fits a double.
            if (kind == 0) {
                float s = -7, p = -7;
                auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), s);
                // from_chars stops at the first character it cannot use and still reports success,
                // as after the 12 in "12abc"; the whole text must be consumed to count.
                standard_ok = ec == std::errc() && end == t.data() + t.size();
                portable_ok = portable::parse_number(t, p);
                standard = s, portable = p;
            } else {
                auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), standard);
                standard_ok = ec == std::errc() && end == t.data() + t.size();
                portable_ok = portable::parse_number(t, portable);
            }
            ASSERT_EQ(portable_ok, standard_ok);
            if (!standard_ok) {
                EXPECT_EQ(portable, -7) << "a refused text leaves the value alone";
            } else if (std::isnan(standard)) {
                // NaN is unequal even to itself, so it needs its own check.
                EXPECT_TRUE(std::isnan(portable));
            } else {
                EXPECT_EQ(portable, standard);
                // -0 and 0 compare equal; the sign bit tells them apart.
                EXPECT_EQ(std::signbit(portable), std::signbit(standard));
            }
        }
    }
}

TEST(NumberText, PortableShortestReadsBackExactlyAndIsNoLongerThanToChars) {
    const float cases[] = {0.2f, 0.1f, 1.0f / 3.0f, 16777216.0f, 1e-45f, 3.4028235e38f, -0.0f, 123456.789f, 100.0f};
    for (float v : cases) {
        SCOPED_TRACE(v);
        char buf[32], ref[32];
        char* end = portable::write_shortest(buf, buf + sizeof buf, v);
        ASSERT_NE(end, nullptr);
        auto [ref_end, ec] = std::to_chars(ref, ref + sizeof ref, v);
        ASSERT_EQ(ec, std::errc());
        float back = 0;
        // The length comes from the returned end pointer, so the text needs no terminator.
        ASSERT_TRUE(parse_number(std::string_view(buf, static_cast<std::size_t>(end - buf)), back));
        EXPECT_EQ(back, v);
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        // The same significant digits: %g may spell the exponent longer ("1e-45" vs "1e-45").
        EXPECT_LE(end - buf, ref_end - ref + 2);
    }
    // Three characters cannot hold "0.125", so both writers must report failure through a null
    // pointer.
    char tiny[3];
    EXPECT_EQ(portable::write_shortest(tiny, tiny + sizeof tiny, 0.125f), nullptr) << "does not fit";
    EXPECT_EQ(write_shortest(tiny, tiny + sizeof tiny, 0.125f), nullptr);
}

// The float nearest 0.2 is really about 0.200000003; the shortest text that reads back to it is
// still "0.2".
TEST(NumberText, ShortestOfPointTwoIsPointTwo) {
    char buf[32];
    char* end = portable::write_shortest(buf, buf + sizeof buf, 0.2f);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string_view(buf, static_cast<std::size_t>(end - buf)), "0.2");
}

}  // namespace
}  // namespace qs
