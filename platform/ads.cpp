/*
 * Gives each ad operation one traced entry and passes the work to the matching do_ hook of the
 * implementation. Events are written before the hook runs, except for the consent query, whose
 * event carries the hook's answer. A rewarded request goes out through its hook and comes back
 * through finish_rewarded, which writes the result and then calls the game's callback.
 */
#include "platform/ads.h"

#include "engine/core/trace.h"

namespace qs::platform {

const char* banner_position_name(BannerPosition position) {
    return position == BannerPosition::top ? "top" : "bottom";
}

bool Ads::has_consent_choice() {
    bool recorded = do_has_consent_choice();
    Trace::event("ads").str("op", "has-consent").boolean("value", recorded).end();
    return recorded;
}

void Ads::set_consent(bool consent) {
    Trace::event("ads").str("op", "consent").boolean("value", consent).end();
    do_set_consent(consent);
}

void Ads::initialise() {
    Trace::event("ads").str("op", "initialise").end();
    do_initialise();
}

void Ads::show_banner(BannerPosition position) {
    Trace::event("ads").str("op", "banner-show").str("position", banner_position_name(position)).end();
    do_show_banner(position);
}

void Ads::hide_banner() {
    Trace::event("ads").str("op", "banner-hide").end();
    do_hide_banner();
}

void Ads::show_interstitial() {
    Trace::event("ads").str("op", "interstitial").end();
    do_show_interstitial(std::nullopt);
}

void Ads::show_interstitial_from(int advertiser) {
    Trace::event("ads").str("op", "interstitial").integer("advertiser", advertiser).end();
    do_show_interstitial(advertiser);
}

void Ads::show_rewarded(RewardedDone on_done) {
    // Traced before the hook: an implementation may answer at once, and the trace
    // should read request, then result.
    Trace::event("ads").str("op", "rewarded").end();
    do_show_rewarded(std::move(on_done));
}

// The event is written first, so a callback that asks for another video leaves its request after
// this result in the trace. An empty callback is skipped, but its result is still traced.
void Ads::finish_rewarded(const RewardedDone& on_done, bool completed, const std::string& advertiser) {
    Trace::event("ads").str("op", "rewarded-result").boolean("completed", completed).str("advertiser", advertiser).end();
    if (on_done) on_done(completed, advertiser);
}

}  // namespace qs::platform
