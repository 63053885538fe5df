/*
 * Checks the scripted ads service that other tests can steer. A rewarded video and its answer may
 * come in either order: complete() and close() answer the oldest waiting video, or are queued for
 * the next one when none is waiting. The tests follow the answers through the callbacks, the
 * counts of waiting videos and queued answers, the trace and the list of recorded calls.
 */
#include "platform/fake_ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/memory_settings_store.h"
#include "tests/platform/trace_lines.h"

namespace qs::platform {
namespace {

using ::testing::ElementsAre;
using testing::TraceLines;

// What a rewarded-video callback received, in order.
struct Answers {
    std::vector<std::pair<bool, std::string>> got;
    Ads::RewardedDone callback() {
        // Captures this object by pointer, so it must outlive every video that was given the
        // callback.
        return [this](bool completed, std::string advertiser) { got.emplace_back(completed, std::move(advertiser)); };
    }
};

class FakeAdsTest : public ::testing::Test {
protected:
    MemorySettingsStore settings;
    FakeAds ads{settings};
    Answers answers;
};

TEST_F(FakeAdsTest, ARewardedVideoWaitsForItsAnswer) {
    for (bool completed : {true, false}) {
        Answers answers;
        ads.show_rewarded(answers.callback());
        EXPECT_TRUE(answers.got.empty());
        EXPECT_EQ(ads.pending_rewarded(), 1u);
        // One answer settles one video: the pending count goes from 1 back to 0 in each round.
        completed ? ads.complete() : ads.close();
        EXPECT_THAT(answers.got, ElementsAre(std::pair(completed, std::string("FakeAds"))));
        EXPECT_EQ(ads.pending_rewarded(), 0u);
    }
}

TEST_F(FakeAdsTest, AnswersGivenAheadWaitForTheNextVideosInOrder) {
    // Nothing is showing yet, so both answers are stored, the refusal ahead of the completion.
    ads.close();
    ads.complete();
    EXPECT_EQ(ads.queued_answers(), 2u);
    ads.show_rewarded(answers.callback());
    ads.show_rewarded(answers.callback());
    // The first two videos use up the queued answers at once; this third one finds the queue empty
    // and stays pending.
    ads.show_rewarded(answers.callback());
    EXPECT_THAT(answers.got, ElementsAre(std::pair(false, std::string("FakeAds")), std::pair(true, std::string("FakeAds"))));
    EXPECT_EQ(ads.pending_rewarded(), 1u);
}

TEST_F(FakeAdsTest, PendingVideosAreAnsweredOldestFirst) {
    Answers first, second;
    ads.show_rewarded(first.callback());
    ads.show_rewarded(second.callback());
    // Goes to the first video, so the close() after it can only reach the second.
    ads.complete();
    ads.close();
    EXPECT_THAT(first.got, ElementsAre(std::pair(true, std::string("FakeAds"))));
    EXPECT_THAT(second.got, ElementsAre(std::pair(false, std::string("FakeAds"))));
}

TEST_F(FakeAdsTest, ACallbackMayAskForTheNextVideo) {
    // The answer must go to the video that was showing, not to the one its callback asks for.
    Answers chained;
    ads.show_rewarded([&](bool completed, std::string advertiser) {
        answers.got.emplace_back(completed, advertiser);
        ads.show_rewarded(chained.callback());
    });
    // The callback adds a second video while this answer is being delivered. One answer must not
    // settle both, so the chained video is still pending afterwards.
    ads.complete();
    EXPECT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(chained.got.empty());
    EXPECT_EQ(ads.pending_rewarded(), 1u);
    ads.close();
    EXPECT_THAT(chained.got, ElementsAre(std::pair(false, std::string("FakeAds"))));
}

TEST_F(FakeAdsTest, TheResultIsTracedBeforeTheCallbackRuns) {
    TraceLines trace;
    std::size_t lines_at_callback = 0;
    // Counts the trace lines from inside the callback. Seeing 2 there, the same as at the end,
    // proves that the result line was written before the callback ran.
    ads.show_rewarded([&](bool, std::string) { lines_at_callback = trace.of_kind("ads").size(); });
    ads.close();
    auto lines = trace.of_kind("ads");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"op":"rewarded-result","completed":false,"advertiser":"FakeAds"})"));
    EXPECT_EQ(lines_at_callback, 2u);
}

TEST_F(FakeAdsTest, CallsAreRecordedInTheTracesWords) {
    ads.has_consent_choice();
    ads.set_consent(true);
    ads.initialise();
    ads.show_banner(BannerPosition::top);
    ads.hide_banner();
    ads.show_interstitial();
    ads.show_interstitial_from(4);
    // No answer is given in this test, so the video can go without a callback.
    ads.show_rewarded(nullptr);
    EXPECT_THAT(ads.calls(), ElementsAre("has-consent", "consent true", "initialise", "banner-show top", "banner-hide",
                                         "interstitial", "interstitial 4", "rewarded"));
    EXPECT_TRUE(ads.initialised());
    // Both forms of the interstitial call count, with or without an advertiser number.
    EXPECT_EQ(ads.interstitials_shown(), 2);
}

}  // namespace
}  // namespace qs::platform
