#pragma once
// The seven-day reward calendar's clock and state: once a day, between 24 and 48 hours
// after the last claim, the next day may be claimed; a longer gap starts again at
// day 1, and after the seventh day every daily claim repeats the seventh.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "platform/date_time.h"

namespace qs {

// Dates in data and dumps, as the calendar stores them.
template <>
struct FieldTraits<platform::LocalDateTime> {
    static constexpr FieldKind kind = FieldKind::text;  // 2026-12-22T10:00:00+01:00
    static bool read(const Value& v, platform::LocalDateTime& out, Fields& f);
    static void write(Value& v, const platform::LocalDateTime& in, Fields& f);
};

}  // namespace qs

namespace qs::game {

// A list of callbacks taking a day; subscribers keep the id to leave again.
class DayCallbacks {
public:
    int add(std::function<void(int)> fn);
    void remove(int id);
    void invoke(int day) const;

private:
    std::vector<std::pair<int, std::function<void(int)>>> list_;
    int next_id_ = 1;
};

// The stored form of a claim time: ISO 8601 with seven fractional digits and the
// offset, "2026-12-22T10:00:00.0000000+01:00", which reads back exactly.
std::string format_claim_time(const platform::LocalDateTime& time);
std::optional<platform::LocalDateTime> parse_claim_time(std::string_view text);

class DailyRewards : public Component {
    QS_COMPONENT(DailyRewards)
public:
    std::vector<int> rewards;  // coins of day 1, 2, ...; its length is the calendar's
    platform::LocalDateTime timer;
    platform::LocalDateTime lastRewardTime;
    int availableReward = 0;   // the day that can be claimed now; 0: none
    int lastReward = 0;        // the last day claimed; 0: none
    DayCallbacks onClaimPrize;
    DayCallbacks onPrizeAlreadyClaimed;
    float t = 0;               // seconds towards the timer's next tick
    bool isInitialized = false;

    static inline SingleInstance<DailyRewards> _instance;
    // The one calendar: the registered one, else the first in the loaded scenes, else a
    // new one on a hidden object that survives scene changes.
    static DailyRewards& instance(World& world);

    void fields(Fields& f) override;
    void awake() override;
    void update() override;

    void CheckRewards();
    void ClaimPrize(int day);
    void Reset();

    // Coins of a day; 0 for a day the list does not reach.
    int reward_of(int day) const;

private:
    void initialise();
    std::string warned_time_;  // the unreadable claim time already reported
    int warned_day_ = -1;      // the out-of-range last day already reported
    std::string warned_behind_;  // the claim time the clock was last found behind
};

}  // namespace qs::game
