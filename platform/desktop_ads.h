#pragma once
// The desktop stand-in for the ads package. No network, no real ads: a banner is a
// strip at the top or bottom, an interstitial or rewarded video is a full-screen
// panel with a countdown and a close button. This class is only the state; the UI
// layer draws it and forwards the close button to close_panel().

#include <optional>

#include "platform/ads.h"
#include "platform/ads_consent.h"

namespace qs::platform {

struct DesktopAdsDef {
    double interstitial_seconds = 5.0;  ///< Countdown of an interstitial panel. [s, > 0]
    double rewarded_seconds = 10.0;     ///< Countdown of a rewarded video; closing earlier forfeits the reward. [s, > 0]
};

enum class AdPanelKind { none, interstitial, rewarded };

class DesktopAds final : public Ads {
public:
    static constexpr const char* advertiser = "DesktopAds";

    explicit DesktopAds(SettingsStore& store, DesktopAdsDef def = {}) : consent_(store), def_(def) {}
    // A video still showing is dropped unanswered: whoever asked for it is going too.
    ~DesktopAds() override = default;

    bool initialised() const { return initialised_; }
    bool banner_visible() const { return banner_visible_; }
    BannerPosition banner_position() const { return banner_position_; }

    bool panel_visible() const { return panel_ != AdPanelKind::none; }
    AdPanelKind panel_kind() const { return panel_; }
    double seconds_left() const { return seconds_left_; }
    // The fixed advertiser of the interstitial on show; nullopt for the default one.
    std::optional<int> panel_advertiser() const { return panel_advertiser_; }

    // The panel's close button. A rewarded video closed before its countdown ran out
    // reports not completed.
    void close_panel();
    // Runs the countdown; a panel whose countdown ran out closes by itself, and a
    // rewarded video then reports completed.
    void update(double dt) override;

protected:
    bool do_has_consent_choice() override { return consent_.recorded(); }
    void do_set_consent(bool consent) override { consent_.record(consent); }
    void do_initialise() override { initialised_ = true; }
    void do_show_banner(BannerPosition position) override;
    void do_hide_banner() override { banner_visible_ = false; }
    void do_show_interstitial(std::optional<int> from) override;
    void do_show_rewarded(RewardedDone on_done) override;

private:
    void finish(bool completed);

    AdsConsent consent_;
    DesktopAdsDef def_;
    bool initialised_ = false;
    bool banner_visible_ = false;
    BannerPosition banner_position_ = BannerPosition::bottom;
    AdPanelKind panel_ = AdPanelKind::none;
    double seconds_left_ = 0.0;
    std::optional<int> panel_advertiser_;
    RewardedDone on_done_;
};

}  // namespace qs::platform
