/*
 * Feeds hand-picked frame times to DesktopAds and checks the panel, its countdown and the answer
 * given to the rewarded callback. A show call opens the panel, update() runs its time down, and
 * either the end of the countdown or close_panel() takes it away. Only a rewarded video has a
 * callback, whose answers are collected in order by Answers. No real clock is involved, so the
 * sums of the frame times decide each outcome.
 */
#include "platform/desktop_ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "platform/memory_settings_store.h"

namespace qs::platform {
namespace {

using ::testing::ElementsAre;

// The callback holds a pointer to this object, so an Answers must stay alive and in place for as
// long as a video may still answer it.
struct Answers {
    std::vector<std::pair<bool, std::string>> got;
    Ads::RewardedDone callback() {
        return [this](bool completed, std::string advertiser) { got.emplace_back(completed, std::move(advertiser)); };
    }
};

class DesktopAdsTest : public ::testing::Test {
protected:
    DesktopAdsTest() { Log::set_echo(false); }
    MemorySettingsStore settings;
    // The expected remainders below are worked out from these two lengths, 3 and 10 seconds.
    DesktopAds ads{settings, {.interstitial_seconds = 3.0, .rewarded_seconds = 10.0}};
    Answers answers;
};

TEST_F(DesktopAdsTest, ARewardedVideoCompletesOnlyWhenItsCountdownRunsOut) {
    struct Case {
        const char* name;
        // The frames 4 + 4 + 2 reach exactly 10 and count as watched, while 9.99 leaves 0.01 and
        // does not.
        std::vector<double> frames;  // real seconds passed before the close button, if any
        bool press_close;
        bool completed;
    };
    const Case cases[] = {
        {"watched to the end", {4.0, 4.0, 2.0}, false, true},
        {"one long frame past the end", {25.0}, false, true},
        {"closed at once", {}, true, false},
        {"closed a moment before the end", {9.99}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pair for each row, hiding the fixture's own, so no panel or answer carries over.
        DesktopAds ads{settings, {.rewarded_seconds = 10.0}};
        Answers answers;
        ads.show_rewarded(answers.callback());
        EXPECT_EQ(ads.panel_kind(), AdPanelKind::rewarded);
        EXPECT_EQ(ads.seconds_left(), 10.0);
        for (double dt : c.frames) {
            // Checked before each frame, so an answer that comes before the last one fails the
            // row.
            EXPECT_TRUE(answers.got.empty());
            ads.update(dt);
        }
        if (c.press_close) ads.close_panel();
        // Matching exactly one element also shows that the callback did not run twice.
        EXPECT_THAT(answers.got, ElementsAre(std::pair(c.completed, std::string("DesktopAds"))));
        EXPECT_FALSE(ads.panel_visible());
    }
}

TEST_F(DesktopAdsTest, TheCountdownShowsWhatIsLeft) {
    ads.show_rewarded(answers.callback());
    ads.update(2.5);
    EXPECT_DOUBLE_EQ(ads.seconds_left(), 7.5);
    // Nonsense frame times from a stalled or confused timer change nothing.
    for (double dt : {0.0, -1.0, double(NAN), double(INFINITY)}) ads.update(dt);
    EXPECT_DOUBLE_EQ(ads.seconds_left(), 7.5);
    EXPECT_TRUE(answers.got.empty());
}

TEST_F(DesktopAdsTest, AnInterstitialClosesByItselfOrByTheButton) {
    ads.show_interstitial_from(4);
    EXPECT_EQ(ads.panel_kind(), AdPanelKind::interstitial);
    EXPECT_EQ(ads.panel_advertiser(), 4);
    // Exactly the full length is enough to close the panel; no further frame is needed.
    ads.update(3.0);
    EXPECT_FALSE(ads.panel_visible());

    ads.show_interstitial();
    EXPECT_EQ(ads.panel_advertiser(), std::nullopt);
    ads.close_panel();
    EXPECT_FALSE(ads.panel_visible());
}

TEST_F(DesktopAdsTest, OneFullScreenAdAtATime) {
    ads.show_interstitial();
    ads.update(1.0);
    ads.show_interstitial_from(4);  // skipped
    ads.show_rewarded(answers.callback());  // answered at once: no reward
    EXPECT_THAT(answers.got, ElementsAre(std::pair(false, std::string("DesktopAds"))));
    EXPECT_EQ(ads.panel_kind(), AdPanelKind::interstitial);
    EXPECT_EQ(ads.panel_advertiser(), std::nullopt);
    // 3.0 less the one second already passed: the two refused requests neither restarted nor
    // replaced the running interstitial.
    EXPECT_DOUBLE_EQ(ads.seconds_left(), 2.0);
}

TEST_F(DesktopAdsTest, ACallbackMayAskForTheNextVideo) {
    Answers chained;
    ads.show_rewarded([&](bool completed, std::string advertiser) {
        answers.got.emplace_back(completed, advertiser);
        ads.show_rewarded(chained.callback());
    });
    // The second request arrives while the first video is being finished. Its panel must survive
    // that, with the full 10 seconds and none of the finished frame's time taken off.
    ads.update(10.0);
    EXPECT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(ads.panel_kind(), AdPanelKind::rewarded);
    EXPECT_EQ(ads.seconds_left(), 10.0);
    ads.close_panel();
    EXPECT_THAT(chained.got, ElementsAre(std::pair(false, std::string("DesktopAds"))));
}

TEST_F(DesktopAdsTest, ClosingWithNothingShowingDoesNothing) {
    ads.close_panel();
    ads.update(1.0);
    EXPECT_FALSE(ads.panel_visible());
}

}  // namespace
}  // namespace qs::platform
