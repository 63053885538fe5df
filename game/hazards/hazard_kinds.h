#pragma once
// Every kind of danger a level can hold, declared once: what makes an object one, the
// word the hint of the first level that holds one must use, what the game-over panel
// says when it ends the player, whether it moves (so a hurried run meets it at a time the
// run did not choose) and which bombs kill it. The teaching tests, the level check and
// the level probe read these records and keep no list of their own.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

// Which of the player's bombs kill a hazard.
enum class BombKills : unsigned char { none = 0, simple = 1, c4 = 2, both = 3 };

struct HazardKind {
    std::string kind;                     ///< as a player names it ("guard", "live floor")
    std::vector<std::string> components;  ///< an object holding one of these component types may be one
    /// Narrows those components to this kind (a sleeping guard, a fan hurdle); empty: each one is.
    std::function<bool(const Component&)> is;
    std::string hint_word;                ///< lower case; the first level's hint must contain it
    std::string cause;  ///< the game-over panel's cause; empty: it kills through another kind
    /// Meets a run at a time the run did not choose: the haste check and every naive way of
    /// the probe must lose to it. A still one (a live floor) is passed by walking the right route.
    bool moving = true;
    BombKills killed_by = BombKills::none;
    std::string tpl;  ///< the template a level places one with; empty: a level builds it itself
};

// The shipped kinds first, in the order they are taught, then any a test added.
const std::vector<HazardKind>& hazard_kinds();
const HazardKind* find_hazard_kind(std::string_view kind);

// A kind that lasts as long as this handle does: a test's own hazard, next to the game's.
class AddedHazardKind {
public:
    explicit AddedHazardKind(HazardKind kind);
    ~AddedHazardKind();
    AddedHazardKind(const AddedHazardKind&) = delete;
    AddedHazardKind& operator=(const AddedHazardKind&) = delete;

private:
    std::string kind_;
};

struct HazardsFound {
    std::set<std::string> kinds;
    bool moving = false, still = false;
    std::vector<const GameObject*> objects;  ///< each object that can end the player, once, in tree order
    /// Objects with a hazard's component that no kind takes ("HurdlesController on 'Crate'"):
    /// a danger the player is never told about.
    std::vector<std::string> unknown;
};

// The dangers under root, root included whether or not it is switched on. Without
// with_inactive it leaves out what root holds switched off (an inactive object and what
// it holds), as a player arriving meets them; with it, also what a switch brings in later.
HazardsFound hazards_under(const GameObject& root, bool with_inactive = false);

}  // namespace qs::game
