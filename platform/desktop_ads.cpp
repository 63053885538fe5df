/*
 * Keeps the state of one banner and of at most one full-screen panel. A show call fills the panel
 * state, update counts it down, and both running out and closing end in finish, which clears the
 * panel and answers a rewarded request. The banner is independent of the panel.
 */
#include "platform/desktop_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace qs::platform {

void DesktopAds::do_show_banner(BannerPosition position) {
    banner_visible_ = true;
    banner_position_ = position;
}

void DesktopAds::do_show_interstitial(std::optional<int> from) {
    // One full-screen ad at a time, as a real package would have it.
    if (panel_visible()) {
        Log::info("Ads: an ad is already showing; interstitial skipped");
        return;
    }
    panel_ = AdPanelKind::interstitial;
    seconds_left_ = def_.interstitial_seconds;
    panel_advertiser_ = from;
}

void DesktopAds::do_show_rewarded(RewardedDone on_done) {
    if (panel_visible()) {
        Log::info("Ads: an ad is already showing; rewarded video not shown");
        // Answered at once, so a refused request still gets its one callback and the video on show
        // keeps its own.
        finish_rewarded(on_done, false, advertiser);
        return;
    }
    panel_ = AdPanelKind::rewarded;
    seconds_left_ = def_.rewarded_seconds;
    panel_advertiser_.reset();
    on_done_ = std::move(on_done);
}

void DesktopAds::close_panel() {
    if (!panel_visible()) return;
    // Closing a 10 second video after 4 seconds leaves 6, so it counts as not completed.
    finish(seconds_left_ <= 0.0);
}

void DesktopAds::update(double dt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!panel_visible() || !(dt > 0.0) || !std::isfinite(dt)) return;
    seconds_left_ = std::max(0.0, seconds_left_ - dt);
    if (seconds_left_ == 0.0) finish(true);
}

void DesktopAds::finish(bool completed) {
    AdPanelKind kind = panel_;
    // Cleared before the callback, which may ask for the next video straight away.
    panel_ = AdPanelKind::none;
    seconds_left_ = 0.0;
    panel_advertiser_.reset();
    if (kind != AdPanelKind::rewarded) return;
    // Moved to a local because the callback may start another video, which stores a new callback
    // in on_done_.
    RewardedDone on_done = std::move(on_done_);
    on_done_ = nullptr;
    finish_rewarded(on_done, completed, advertiser);
}

}  // namespace qs::platform
