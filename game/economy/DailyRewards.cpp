#include "game/economy/DailyRewards.h"

#include <cmath>
#include <cstdint>

#include "engine/core/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/services.h"

namespace qs {

bool FieldTraits<platform::LocalDateTime>::read(const Value& v, platform::LocalDateTime& out, Fields& f) {
    std::string text;
    if (!FieldTraits<std::string>::read(v, text, f)) return false;
    auto parsed = game::parse_claim_time(text);
    if (!parsed) {
        f.error(v, "expected a date and time such as 2026-12-22T10:00:00+01:00");
        return false;
    }
    out = *parsed;
    return true;
}

void FieldTraits<platform::LocalDateTime>::write(Value& v, const platform::LocalDateTime& in, Fields& f) {
    FieldTraits<std::string>::write(v, game::format_claim_time(in), f);
}

}  // namespace qs

namespace qs::game {

namespace {

constexpr const char* kLastReward = "LastReward";
constexpr const char* kLastRewardTime = "LastRewardTime";

}  // namespace

int DayCallbacks::add(std::function<void(int)> fn) {
    list_.emplace_back(next_id_, std::move(fn));
    return next_id_++;
}

void DayCallbacks::remove(int id) {
    std::erase_if(list_, [id](const auto& p) { return p.first == id; });
}

void DayCallbacks::invoke(int day) const {
    auto copy = list_;  // a subscriber may leave while being called
    for (const auto& [id, fn] : copy) fn(day);
}

std::string format_claim_time(const platform::LocalDateTime& time) {
    std::string text = platform::format_iso8601(time);  // "2026-12-22T10:00:00+01:00"
    // The calendar's clock moves in whole seconds, so the fraction is always zero.
    text.insert(19, ".0000000");
    return text;
}

std::optional<platform::LocalDateTime> parse_claim_time(std::string_view text) { return platform::parse_iso8601(text); }

DailyRewards& DailyRewards::instance(World& world) {
    if (DailyRewards* registered = _instance.get()) return *registered;
    if (auto* found = world.find_component<DailyRewards>()) {
        _instance = found;
        return *found;
    }
    GameObject& holder = world.create_object("DailyRewards");
    auto& calendar = holder.add_component<DailyRewards>();
    _instance = &calendar;
    return calendar;
}

void DailyRewards::fields(Fields& f) {
    QS_SETTING(f, rewards);
    QS_STATE(f, timer);
    QS_STATE(f, lastRewardTime);
    QS_STATE(f, availableReward);
    QS_STATE(f, lastReward);
    QS_STATE(f, t);
    QS_STATE(f, isInitialized);
}

void DailyRewards::awake() {
    world().dont_destroy_on_load(object());
    if (_instance && _instance.get() != this) {
        // The menu brings a calendar each time it opens; the first one stays.
        world().destroy(object());
        return;
    }
    _instance = this;
}

void DailyRewards::update() {
    t += static_cast<float>(world().delta_time());
    // The part of a second past the tick carries over: dropping it made the calendar
    // lose a frame's time every second.
    while (t >= 1) {
        timer = platform::add_seconds(timer, 1);
        t -= 1;
    }
}

void DailyRewards::initialise() {
    timer = device_clock(*this).now();
    isInitialized = true;
}

int DailyRewards::reward_of(int day) const {
    if (day < 1 || static_cast<std::size_t>(day) > rewards.size()) return 0;
    return rewards[static_cast<std::size_t>(day - 1)];
}

void DailyRewards::CheckRewards() {
    if (!isInitialized) initialise();
    auto& settings = stored_settings(*this);
    // A value of the wrong type reads as absent; the store says so.
    std::optional<std::string> text = settings.get_string(kLastRewardTime);
    lastReward = settings.get_int(kLastReward).value_or(0);
    if (lastReward < 0 || static_cast<std::size_t>(lastReward) > rewards.size()) {
        if (warned_day_ != lastReward)
            Log::warning("Stored LastReward " + std::to_string(lastReward) + " is not a day of the calendar; reading it as none");
        warned_day_ = lastReward;
        lastReward = 0;
    }
    if (!text || text->empty()) {
        availableReward = 1;
        return;
    }
    auto parsed = parse_claim_time(*text);
    if (!parsed) {
        // Read as never claimed, rather than stopping the calendar for good.
        if (warned_time_ != *text) Log::warning("Stored LastRewardTime '" + *text + "' is not a time; reading it as never claimed");
        warned_time_ = *text;
        availableReward = 1;
        return;
    }
    lastRewardTime = *parsed;
    std::int64_t seconds = platform::to_unix_seconds(timer) - platform::to_unix_seconds(lastRewardTime);
    double hours = static_cast<double>(seconds) / 3600.0;
    Log::info("Last claim was " + std::to_string(static_cast<long long>(std::trunc(hours))) + " hours ago.");
    if (seconds < 0) {
        // The device clock is behind the last claim (set back, or set right after a jump
        // forward): nothing is paid, and the calendar is kept as it is for when the
        // clock passes the claim again. Taking the gap's size either way let a clock
        // flipped back and forth pay a claim each time.
        availableReward = 0;
        if (warned_behind_ != *text) Log::warning("The clock is behind the last claim; nothing can be claimed until it has passed it");
        warned_behind_ = *text;
        return;
    }
    auto days = static_cast<long long>(hours / 24.0);
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1) {
        if (static_cast<std::size_t>(lastReward) == rewards.size()) {
            // The whole calendar is claimed: the seventh day comes round again.
            availableReward = 7;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
            Log::info("Player can claim prize " + std::to_string(availableReward));
        }
    } else {
        availableReward = 1;
        lastReward = 0;
        Log::info("Prize reset ");
    }
}

void DailyRewards::ClaimPrize(int day) {
    auto& settings = stored_settings(*this);
    // Day 0 is "nothing to claim", never a claim: storing it would restart the wait.
    if (day == availableReward && day > 0) {
        // The grant and the claim's record are one: stored together or not at all, so
        // a kill in between neither pays a day twice nor skips one.
        auto claim = settings.transaction();
        onClaimPrize.invoke(day);
        Log::info("Reward [" + std::to_string(reward_of(day)) + "] Claimed!");
        settings.set_int(kLastReward, availableReward);
        settings.set_string(kLastRewardTime, format_claim_time(timer));
    } else if (day <= lastReward) {
        onPrizeAlreadyClaimed.invoke(day);
        Log::info("Reward already claimed. Try again tomorrow");
    } else {
        Log::info("Cannot Claim this reward! Can only claim reward #" + std::to_string(availableReward));
    }
    CheckRewards();
}

void DailyRewards::Reset() {
    auto& settings = stored_settings(*this);
    settings.delete_key(kLastReward);
    settings.delete_key(kLastRewardTime);
}

QS_REGISTER_COMPONENT(DailyRewards)

}  // namespace qs::game
