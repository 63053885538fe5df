#include "game/level/level_checks.h"

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_builder.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/hazards/EnemyAI.h"
#include "game/puzzles/AlramRinging.h"

namespace qs::game {

namespace {

bool is_alarm(const GameObject& o) { return o.compare_tag(tags::Alram) || o.get_component<AlramRinging>(); }

// The first alarm in the level that holds guard (the object with the navigation mesh,
// else the top of its tree), other than the guard itself.
const GameObject* alarm_near(const GameObject& guard) {
    const GameObject* level = &guard;
    while (level->parent() && !level->get_component<NavMeshBuilder>()) level = level->parent();
    std::vector<const GameObject*> stack{level};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (o != &guard && is_alarm(*o)) return o;
        for (const auto& c : o->children()) stack.push_back(c.get());
    }
    return nullptr;
}

// Guards in a level answer the alarms of that level; a guard among alarms without a
// point of its own would have nowhere to run.
void check_alarm_points(const GameObject& o, const std::string& fallback, std::vector<std::string>& problems) {
    for (const auto& c : o.components()) {
        const auto* guard = dynamic_cast<const EnemyAI*>(c.get());
        if (!guard || guard->Alram) continue;
        if (const GameObject* alarm = alarm_near(o))
            problems.push_back((guard->origin().empty() ? fallback : guard->origin()) +
                               ": EnemyAI: no Alram point, but the level has an alarm ('" + alarm->name() + "')");
    }
    for (const auto& ch : o.children()) check_alarm_points(*ch, fallback, problems);
}

}  // namespace

void check_level_objects(const GameObject& root, const std::string& fallback, std::vector<std::string>& problems) {
    check_components(root, fallback, problems);
    check_alarm_points(root, fallback, problems);
}

}  // namespace qs::game
