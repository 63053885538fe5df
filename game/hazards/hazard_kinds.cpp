/*
 * Holds the table of hazard kinds and matches the objects of a level against it. kinds() owns the
 * one list, which shipped() fills on first use and which AddedHazardKind extends and shrinks.
 * hazards_under walks an object tree and compares each component's type name with the records,
 * then lets a record's own test narrow the match. The result gathers the kinds found, the objects
 * that can kill and the components no record accepts.
 */
#include "game/hazards/hazard_kinds.h"

#include <algorithm>

#include "game/hazards/EnemyAI.h"
#include "game/level/GameOverController.h"

namespace qs::game {

namespace {

// The cast is unchecked: walk calls a record's test only after the component's type name has
// matched that record, so a record using this one may list no component but EnemyAI.
bool asleep(const Component& c) {
    return static_cast<const EnemyAI&>(c).enemyOnStartModeType == EnemyOnStartModeType::SLEEP;
}
// One GameOver component serves two kinds: with the flag set it is a blast trap, otherwise a live
// floor, so exactly one of the two shipped records takes it.
bool blasts(const Component& c) { return static_cast<const GameOver&>(c).simpleDeathOfPlayer; }
// A hurdle's kind is its object's name (HurdlesController goes by it too).
std::function<bool(const Component&)> named(const char* name) {
    // The lambda keeps the pointer and not a copy of the text, so name must outlive the record;
    // the string literals passed below do.
    return [name](const Component& c) { return c.object().name() == name; };
}

std::vector<HazardKind> shipped() {
    using B = BombKills;
    namespace dc = death_cause;
    // kind, components, is, hint word, cause, moving, killed by, template
    return {
        {"live floor", {"GameOver"}, [](const Component& c) { return !blasts(c); }, "live", dc::shocked, false, B::none,
         "templates/LiveFloor.tpl"},
        {"blast trap", {"GameOver"}, blasts, "blast", dc::blown_up, false, B::none,
         "templates/BlastTrap.tpl"},
        {"guard", {"EnemyAI"}, [](const Component& c) { return !asleep(c); }, "guard", dc::caught, true, B::both,
         "templates/Guard.tpl"},
        {"sleeping guard", {"EnemyAI"}, asleep, "sleep", dc::caught, true, B::both,
         "templates/SleepingGuard.tpl"},
        {"laser", {"Laser", "laserScript"}, {}, "beam", dc::shocked, true, B::none,
         "templates/Laser.tpl"},
        {"cube hurdle", {"HurdlesController"}, named("CubeHurdle"), "cube", dc::hit, true, B::none,
         "templates/CubeHurdle.tpl"},
        {"punch hurdle", {"HurdlesController"}, named("PunchHurdle"), "glove", dc::hit, true, B::none,
         "templates/PunchHurdle.tpl"},
        {"fan hurdle", {"HurdlesController"}, named("FanHurdle"), "fan", dc::hit, true, B::none,
         "templates/FanHurdle.tpl"},
        {"hammer hurdle", {"HurdlesController"}, named("HammerHurdle"), "hammer", dc::hit, true, B::none,
         "templates/HammerHurdle.tpl"},
        {"roller hurdle", {"HurdlesController"}, named("BadawaHurdle"), "roller", dc::hit, true, B::none,
         "templates/BadawaHurdle.tpl"},
        {"gear hurdle", {"HurdlesController"}, named("GearHurdle"), "gear", dc::hit, true, B::none,
         "templates/GearHurdle.tpl"},
        {"deep water", {"DrowningWater"}, {}, "water", dc::drowned, true, B::none,
         ""},
        {"dragon", {"myDragonController"}, {}, "dragon", dc::burnt, true, B::both,
         "templates/Dragon.tpl"},
        {"tornado", {"TornadoAI"}, {}, "tornado", dc::swept_away, true, B::none,
         "templates/Tornado.tpl"},
        // Its zombies are guards, and catch as guards do.
        {"zombie button", {"ZombiesTrigger"}, {}, "dead", "", true, B::none,
         "templates/ZombieButton.tpl"},
    };
}

// One list shared by lookups, walks and added kinds, built at the first call, so a handle created
// early still finds the shipped records in place.
std::vector<HazardKind>& kinds() {
    static std::vector<HazardKind> all = shipped();
    return all;
}

}  // namespace

const std::vector<HazardKind>& hazard_kinds() { return kinds(); }

// The pointer leads into the shared vector, so don't keep it while an AddedHazardKind is created
// or destroyed: either may move the records. An unknown name gives null.
const HazardKind* find_hazard_kind(std::string_view kind) {
    for (const auto& k : kinds())
        if (k.kind == kind) return &k;
    return nullptr;
}

// kind_ is copied in the initializer, before the body moves the record away; the destructor needs
// that name.
AddedHazardKind::AddedHazardKind(HazardKind kind) : kind_(kind.kind) { kinds().push_back(std::move(kind)); }

// Removal goes by name and takes every record that bears it, so an added kind needs a name no
// other record uses.
AddedHazardKind::~AddedHazardKind() {
    auto& all = kinds();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const HazardKind& k) { return k.kind == kind_; }), all.end());
}

namespace {

void walk(const GameObject& o, bool with_inactive, bool is_root, HazardsFound& found) {
    // A template's prototype is kept switched off; what it holds is what counts.
    if (!with_inactive && !is_root && !o.active_self()) return;
    bool kills = false;
    for (const auto& c : o.components()) {
        const std::string_view type = c->type_name();
        // makes: some record lists this component type; taken: some record also accepted it. A
        // HurdlesController on an object named "Crate" is listed by the hurdle records but passes
        // none of their name tests, so it ends up in unknown. A component that no record lists is
        // ignored.
        bool makes = false, taken = false;
        for (const auto& k : kinds()) {
            if (std::find(k.components.begin(), k.components.end(), type) == k.components.end()) continue;
            makes = true;
            if (k.is && !k.is(*c)) continue;
            taken = true;
            found.kinds.insert(k.kind);
            (k.moving ? found.moving : found.still) = true;
            // A zombie button has an empty cause: it enters kinds and moving, but does not by
            // itself put its object in objects.
            kills = kills || !k.cause.empty();
        }
        if (makes && !taken) found.unknown.push_back(std::string(type) + " on '" + o.name() + "'");
    }
    // Added after all components are seen and before the children, which gives one entry per
    // object, with parents first.
    if (kills) found.objects.push_back(&o);
    // Children are never the root, so without with_inactive a switched-off child is dropped along
    // with everything below it.
    for (const auto& ch : o.children()) walk(*ch, with_inactive, false, found);
}

}  // namespace

HazardsFound hazards_under(const GameObject& root, bool with_inactive) {
    HazardsFound found;
    walk(root, with_inactive, true, found);
    return found;
}

}  // namespace qs::game
