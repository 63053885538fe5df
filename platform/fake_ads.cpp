/*
 * Records each hook call as a line of text and answers rewarded videos on command. Requests and
 * answers may come in either order: an answer given early waits in queued_, a request without an
 * answer waits in pending_, and both are served oldest first.
 */
#include "platform/fake_ads.h"

namespace qs::platform {

bool FakeAds::do_has_consent_choice() {
    calls_.emplace_back("has-consent");
    return consent_.recorded();
}

void FakeAds::do_set_consent(bool consent) {
    calls_.emplace_back(consent ? "consent true" : "consent false");
    consent_.record(consent);
}

void FakeAds::do_initialise() {
    calls_.emplace_back("initialise");
    initialised_ = true;
}

void FakeAds::do_show_banner(BannerPosition position) {
    calls_.emplace_back(std::string("banner-show ") + banner_position_name(position));
    banner_visible_ = true;
    banner_position_ = position;
}

void FakeAds::do_hide_banner() {
    calls_.emplace_back("banner-hide");
    banner_visible_ = false;
}

void FakeAds::do_show_interstitial(std::optional<int> from) {
    // A fixed advertiser adds its number, so 3 is recorded as "interstitial 3" and the default as
    // plain "interstitial".
    calls_.emplace_back(from ? "interstitial " + std::to_string(*from) : std::string("interstitial"));
    ++interstitials_shown_;
}

void FakeAds::do_show_rewarded(RewardedDone on_done) {
    calls_.emplace_back("rewarded");
    if (queued_.empty()) {
        pending_.push_back(std::move(on_done));
        return;
    }
    bool completed = queued_.front();
    // Removed before the callback runs; a callback that asks for another video would otherwise be
    // given the same answer again.
    queued_.pop_front();
    finish_rewarded(on_done, completed, advertiser);
}

void FakeAds::answer(bool completed) {
    if (pending_.empty()) {
        // With no request waiting, the answer is kept for a later do_show_rewarded, which then
        // replies before it returns.
        queued_.push_back(completed);
        return;
    }
    // Taken off the queue first: the callback may well ask for another video.
    RewardedDone on_done = std::move(pending_.front());
    pending_.pop_front();
    finish_rewarded(on_done, completed, advertiser);
}

}  // namespace qs::platform
