/*
 * Keeps a line's two points on two markers. start() finds the line and logs what is missing;
 * update() copies the marker positions every frame, so the beam follows markers that move.
 */
#include "game/puzzles/laserScript.h"

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace qs::game {

void laserScript::fields(Fields& f) {
    QS_SETTING(f, startPoint);
    QS_SETTING(f, endPoint);
    QS_STATE(f, laserLine);
}

void laserScript::check(std::vector<std::string>& problems) const {
    if (!startPoint || !endPoint) problems.push_back("laserScript: startPoint and endPoint must both be set");
    if (!object().get_component_in_children<LineRenderer>(true))
        problems.push_back("laserScript: no beam line (LineRenderer) on the object or its children");
}

void laserScript::start() {
    // The lookup replaces whatever laserLine held before.
    laserLine = object().get_component_in_children<LineRenderer>(true);
    if (laserLine) laserLine->width = 0.2f;
    else Log::error("laserScript '" + object().path() + "' has no beam line to draw");
    if (!startPoint || !endPoint) Log::error("laserScript '" + object().path() + "' lacks a start or end marker");
}

void laserScript::update() {
    // With a link missing the line is left as it was; start() has already logged that, so nothing
    // is logged per frame.
    if (!laserLine || !startPoint || !endPoint) return;
    laserLine->set_position(0, startPoint->position());
    laserLine->set_position(1, endPoint->position());
}

QS_REGISTER_COMPONENT(laserScript)

}  // namespace qs::game
