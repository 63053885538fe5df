#pragma once
// A scripted ads package for tests and headless runs. It shows nothing; it remembers
// what it was asked, and a rewarded video stays pending until the test or script
// says how it ends ("ads complete" / "ads close"). An answer given while no video is
// pending waits for the next one, so a script may answer ahead of the button press.

#include <deque>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/ads_consent.h"

namespace qs::platform {

class FakeAds final : public Ads {
public:
    static constexpr const char* advertiser = "FakeAds";

    explicit FakeAds(SettingsStore& store) : consent_(store) {}

    void complete() { answer(true); }  ///< The video plays to the end.
    void close() { answer(false); }    ///< The player closes it early.

    // One entry per call, the trace's op and arguments: "consent true",
    // "banner-show top", "interstitial", "interstitial 4", "rewarded".
    const std::vector<std::string>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }

    bool initialised() const { return initialised_; }
    bool banner_visible() const { return banner_visible_; }
    BannerPosition banner_position() const { return banner_position_; }
    int interstitials_shown() const { return interstitials_shown_; }
    std::size_t pending_rewarded() const { return pending_.size(); }
    std::size_t queued_answers() const { return queued_.size(); }

protected:
    bool do_has_consent_choice() override;
    void do_set_consent(bool consent) override;
    void do_initialise() override;
    void do_show_banner(BannerPosition position) override;
    void do_hide_banner() override;
    void do_show_interstitial(std::optional<int> from) override;
    void do_show_rewarded(RewardedDone on_done) override;

private:
    void answer(bool completed);

    AdsConsent consent_;
    std::vector<std::string> calls_;
    std::deque<RewardedDone> pending_;
    std::deque<bool> queued_;
    bool initialised_ = false;
    bool banner_visible_ = false;
    BannerPosition banner_position_ = BannerPosition::bottom;
    int interstitials_shown_ = 0;
};

}  // namespace qs::platform
