// The command line: numbers that would wrap, never end a run or mean nothing are
// refused with a message that says what was wanted.

#include <gtest/gtest.h>

#include "app/options.h"

namespace qs::app {
namespace {

// Each row runs parse_options on its own with an empty error string. A refused row must give no
// options and exactly the listed message, compared as text. An accepted row proves only that
// options came back, as the values read into them are not looked at here.
TEST(Options, NumbersOutOfReachAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
    };
    // The big numbers sit at different limits. 4294967296 is 2^32, which would wrap to stage 0 in
    // 32 bits, and is refused by the range message. 99999999999999999999999 does not fit in 64
    // bits at all, so it gets the whole-number message instead, as -1 does. The --frames limit of
    // 51840000 is 864000 seconds at 60 frames a second.
    const Case cases[] = {
        {{"--seconds", "nan"}, "--seconds needs a number of seconds up to 864000, not 'nan'"},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds up to 864000, not 'inf'"},
        {{"--seconds", "1e300"}, "--seconds needs a number of seconds up to 864000, not '1e300'"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs a positive number of seconds up to 1, not '0'"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs a positive number of seconds up to 1, not 'nan'"},
        {{"--scene", "GamePlay", "--stage", "4294967296"}, "--stage needs a number up to 1000000, not '4294967296'"},
        {{"--scene", "GamePlay", "--stage", "99999999999999999999999"}, "--stage needs a whole number, not '99999999999999999999999'"},
        {{"--scene", "GamePlay", "--stage", "-1"}, "--stage needs a whole number, not '-1'"},
        {{"--frames", "9223372036854775807"}, "--frames needs a number up to 51840000, not '9223372036854775807'"},
        {{"--seconds", "30", "--fixed-dt", "0.02"}, nullptr},
        {{"--display-hz", "0.5"}, "--display-hz needs a rate from 1 to 1000 frames a second, not '0.5'"},
        {{"--display-hz", "inf"}, "--display-hz needs a rate from 1 to 1000 frames a second, not 'inf'"},
        {{"--display-hz", "144"}, nullptr},
        {{"--display-hz", "59.94"}, nullptr},
        {{"--scene", "GamePlay", "--stage", "199"}, nullptr},
        {{"--seed", "18446744073"}, nullptr},
        {{"--trace-screen", "-1"}, "--trace-screen needs a number of seconds from 0 (every frame) to 60, not '-1'"},
        {{"--trace-screen", "nan"}, "--trace-screen needs a number of seconds from 0 (every frame) to 60, not 'nan'"},
        {{"--trace-screen", "61"}, "--trace-screen needs a number of seconds from 0 (every frame) to 60, not '61'"},
        {{"--trace-screen", "0"}, nullptr},
        {{"--trace-screen", "0.25"}, nullptr},
        {{"--safe-area", "0,48,0,34"}, nullptr},
        {{"--safe-area", "48,0,0,34.5"}, nullptr},
        {{"--safe-area", "0,48,0"}, "--safe-area needs four sizes in dp from 0 to 200, left,top,right,bottom like 0,48,0,34, not '0,48,0'"},
        {{"--safe-area", "0,48,0,34,1"}, "--safe-area needs four sizes in dp from 0 to 200, left,top,right,bottom like 0,48,0,34, not '0,48,0,34,1'"},
        {{"--safe-area", "0,-1,0,34"}, "--safe-area needs four sizes in dp from 0 to 200, left,top,right,bottom like 0,48,0,34, not '0,-1,0,34'"},
        {{"--safe-area", "0,nan,0,34"}, "--safe-area needs four sizes in dp from 0 to 200, left,top,right,bottom like 0,48,0,34, not '0,nan,0,34'"},
        {{"--safe-area", "0,201,0,0"}, "--safe-area needs four sizes in dp from 0 to 200, left,top,right,bottom like 0,48,0,34, not '0,201,0,0'"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = parse_options(c.args, error);
        if (c.error) {
            // The label is the second argument, so a row needs at least two. Rows that begin with
            // --scene print GamePlay here, not the number under test.
            EXPECT_FALSE(o) << c.args[1];
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_TRUE(o) << error;
        }
    }
}

// A level file plays in the gameplay scene, as stage 0 unless a stage is given.
TEST(Options, ALevelFilePlaysInTheGameplayScene) {
    // Here the parsed values count too. The stage field doubles as the switch: below zero the row
    // must be refused with its message, otherwise it is the stage the options must hold.
    struct Case {
        std::vector<std::string> args;
        int stage;            // -1: refused
        const char* error;
    } cases[] = {
        {{"--level", "mine.level"}, 0, ""},
        {{"--level", "mine.level", "--stage", "7"}, 7, ""},
        {{"--scene", "GamePlay", "--level", "mine.level"}, 0, ""},
        {{"--scene", "MainMenu", "--level", "mine.level"}, -1, "--level plays in the gameplay scene, not in 'MainMenu'"},
        {{"--level"}, -1, "--level needs a value"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = parse_options(c.args, error);
        if (c.stage < 0) {
            EXPECT_FALSE(o);
            EXPECT_EQ(error, c.error);
            // A refused row has no options to look into, so the checks below must not be reached.
            continue;
        }
        // A failed assertion leaves the whole test, so the lines below never dereference an empty
        // result.
        ASSERT_TRUE(o) << error;
        // The first two rows name no scene, so this shows that --level alone selects it.
        EXPECT_EQ(o->scene, "GamePlay");
        EXPECT_EQ(o->stage, c.stage);
        EXPECT_EQ(o->level, "mine.level");
    }
}

}  // namespace
}  // namespace qs::app
