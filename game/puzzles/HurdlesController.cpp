/*
 * Ends the player through the GameOverController found on the player's own object, in the way that
 * the hurdle's object name selects. The name is looked up in a small table at the moment of
 * contact, so renaming the object changes what the next touch does. A table entry with a sound
 * passes that sound on; the entry without one starts a routine by name instead. Two state flags
 * limit the one-time kinds to a single kill.
 */
#include "game/puzzles/HurdlesController.h"

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/physics/physics_components.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

using G = GlobalStringsContainer;

namespace {
// A null sound also selects the cube's routine and flag in on_collision_enter, so a further silent
// kind would behave as a cube.
constexpr HurdleKind kKinds[] = {
    {"CubeHurdle", nullptr, true},
    {"FanHurdle", G::FanHurdleSound, true},
    {"BadawaHurdle", G::BadawaHurdleSound, false},
    {"PunchHurdle", G::PunchHurdleSound, false},
    {"HammerHurdle", G::HammerHurdleSound, false},
    {"GearHurdle", G::GrariHurdleSound, false},
};

std::string kind_names() {
    std::string s;
    for (const auto& k : kKinds) s += std::string(s.empty() ? "" : ", ") + k.name;
    return s;
}
}  // namespace

const HurdleKind* hurdle_kind(std::string_view object_name) {
    for (const auto& k : kKinds)
        if (object_name == k.name) return &k;
    return nullptr;
}

void HurdlesController::fields(Fields& f) {
    QS_STATE(f, GameOverControllerScript);
    QS_STATE(f, isCubeHurdle);
    QS_STATE(f, isFanHurdle);
}

void HurdlesController::check(std::vector<std::string>& problems) const {
    if (!hurdle_kind(object().name()))
        problems.push_back("HurdlesController: the hurdle's object is named '" + object().name() +
                           "', which is no hurdle kind (" + kind_names() + ")");
    auto* box = object().get_component<BoxCollider>();
    if (!box || box->isTrigger) problems.push_back("HurdlesController: the hurdle needs a solid BoxCollider");
}

void HurdlesController::start() {
    if (!hurdle_kind(object().name()))
        Log::error("Hurdle '" + object().path() + "' is named after no hurdle kind; it never kills");
}

// The controller is looked up before a flag is set, so a touch that finds none does not use up a
// one-time hurdle.
void HurdlesController::on_collision_enter(Collider& other) {
    if (!other.object().compare_tag(tags::Player)) return;
    GameOverControllerScript = other.object().get_component<GameOverController>();
    const HurdleKind* kind = hurdle_kind(object().name());
    if (!kind || !GameOverControllerScript) return;
    if (kind->once) {
        // FanHurdle has a sound and takes isFanHurdle; CubeHurdle has none and takes isCubeHurdle.
        bool& flag = kind->sound ? isFanHurdle : isCubeHurdle;
        if (flag) return;
        flag = true;
    }
    if (kind->sound) GameOverControllerScript->HurdleControllerSetting(kind->sound);
    else GameOverControllerScript->start_routine("CubeHurdleController");
}

void HurdlesController::on_collision_exit(Collider& other) {
    if (!other.object().compare_tag(tags::Player)) return;
    // Once the player has come off it, the hurdle shrinks out of the fallen body's way.
    if (auto* box = object().get_component<BoxCollider>()) box->set_size({0.007f, 0.005f, 0.002f});
}

QS_REGISTER_COMPONENT(HurdlesController)

}  // namespace qs::game
