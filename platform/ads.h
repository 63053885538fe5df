#pragma once
// The ads package as game code sees it, by role: consent, initialise, banners,
// interstitials and rewarded videos. The app hands the game one implementation:
// FakeAds in tests and headless runs, DesktopAds in the desktop build.
//
// The calls are not virtual so that every implementation traces them the same way
// (kind "ads"); implementations override the do_ hooks.

#include <functional>
#include <optional>
#include <string>

namespace qs::platform {

enum class BannerPosition { top, bottom };

const char* banner_position_name(BannerPosition position);

class Ads {
public:
    // completed: the video played to the end, so the reward is earned; advertiser: who
    // served it. Called exactly once per show_rewarded: later (from update or a close),
    // or before show_rewarded returns when the answer is already known.
    using RewardedDone = std::function<void(bool completed, std::string advertiser)>;

    virtual ~Ads() = default;

    bool has_consent_choice();
    void set_consent(bool consent);
    void initialise();
    void show_banner(BannerPosition position);
    void hide_banner();
    void show_interstitial();                    ///< The package's default advertiser.
    void show_interstitial_from(int advertiser);  ///< One fixed advertiser, by number.
    void show_rewarded(RewardedDone on_done);

    // Real seconds since the last call, not game time: the pause menu shows an
    // interstitial while the time scale is 0.
    virtual void update(double /*dt*/) {}

protected:
    virtual bool do_has_consent_choice() = 0;
    virtual void do_set_consent(bool consent) = 0;
    virtual void do_initialise() = 0;
    virtual void do_show_banner(BannerPosition position) = 0;
    virtual void do_hide_banner() = 0;
    // nullopt: the default advertiser.
    virtual void do_show_interstitial(std::optional<int> advertiser) = 0;
    virtual void do_show_rewarded(RewardedDone on_done) = 0;

    // Implementations answer a rewarded video through this, so the answer is traced.
    static void finish_rewarded(const RewardedDone& on_done, bool completed, const std::string& advertiser);
};

}  // namespace qs::platform
