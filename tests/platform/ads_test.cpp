// What both ads implementations share: the consent choice kept in the settings store
// and one trace line per call.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/desktop_ads.h"
#include "platform/fake_ads.h"
#include "platform/memory_settings_store.h"
#include "tests/platform/trace_lines.h"

namespace qs::platform {
namespace {

using testing::TraceLines;

// Every test in this fixture runs once for each ads type, and each run gets its own empty
// settings. The tests write this-> because the base class depends on the template parameter.
template <typename T>
class AdsTest : public ::testing::Test {
protected:
    AdsTest() { Log::set_echo(false); }
    MemorySettingsStore settings;
};

using Implementations = ::testing::Types<FakeAds, DesktopAds>;
TYPED_TEST_SUITE(AdsTest, Implementations);

TYPED_TEST(AdsTest, TheConsentChoiceOutlivesTheAdsObject) {
    for (bool consent : {true, false}) {
        // Hides the fixture's store on purpose: the second pass must also start with no choice
        // made.
        MemorySettingsStore settings;
        {
            TypeParam ads(settings);
            EXPECT_FALSE(ads.has_consent_choice());
            ads.set_consent(consent);
            EXPECT_TRUE(ads.has_consent_choice());
        }
        // The first ads object is gone by now, so only the store can carry the choice over. A
        // refusal is stored as 0 and still counts as a choice.
        TypeParam next_start(settings);
        EXPECT_TRUE(next_start.has_consent_choice()) << consent;
        EXPECT_EQ(settings.get_int(AdsConsent::key), consent ? 1 : 0);
    }
}

// Neither a text nor a number other than 0 and 1 counts as an answer, so a damaged value is
// treated like a missing one.
TYPED_TEST(AdsTest, AnUnreadableConsentMeansThePlayerIsAskedAgain) {
    this->settings.set_string(AdsConsent::key, "yes");
    TypeParam ads(this->settings);
    EXPECT_FALSE(ads.has_consent_choice());
    this->settings.set_int(AdsConsent::key, 7);
    EXPECT_FALSE(ads.has_consent_choice());
}

TYPED_TEST(AdsTest, BannerStateFollowsTheCalls) {
    TypeParam ads(this->settings);
    EXPECT_FALSE(ads.banner_visible());
    ads.show_banner(BannerPosition::top);
    EXPECT_TRUE(ads.banner_visible());
    EXPECT_EQ(ads.banner_position(), BannerPosition::top);
    ads.hide_banner();
    ads.show_banner(BannerPosition::bottom);
    EXPECT_EQ(ads.banner_position(), BannerPosition::bottom);
    ads.hide_banner();
    EXPECT_FALSE(ads.banner_visible());
}

// The trace opens before the ads object exists, and the list begins with the first call, so
// construction must add no ads line. The update calls must add none either.
TYPED_TEST(AdsTest, EveryCallIsTracedWithItsArguments) {
    TraceLines trace;
    TypeParam ads(this->settings);
    ads.has_consent_choice();
    ads.set_consent(false);
    ads.has_consent_choice();
    ads.initialise();
    ads.show_banner(BannerPosition::top);
    ads.hide_banner();
    ads.show_banner(BannerPosition::bottom);
    ads.show_interstitial();
    ads.update(60.0);  // let a desktop panel run out, so the next ad may show
    ads.show_interstitial_from(4);
    ads.update(60.0);
    ads.show_rewarded(nullptr);

    const char* expected[] = {
        R"({"op":"has-consent","value":false})",
        R"({"op":"consent","value":false})",
        R"({"op":"has-consent","value":true})",
        R"({"op":"initialise"})",
        R"({"op":"banner-show","position":"top"})",
        R"({"op":"banner-hide"})",
        R"({"op":"banner-show","position":"bottom"})",
        R"({"op":"interstitial"})",
        R"({"op":"interstitial","advertiser":4})",
        R"({"op":"rewarded"})",
    };
    auto lines = trace.of_kind("ads");
    // Stops here on a wrong count, since the loop below would otherwise read past the expected
    // lines.
    ASSERT_EQ(lines.size(), std::size(expected));
    // Compared as parsed JSON, so the order of keys and the spacing do not matter.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], nlohmann::json::parse(expected[i])) << i;
}

}  // namespace
}  // namespace qs::platform
