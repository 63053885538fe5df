#pragma once
// A decorative beam held between two markers. It detects nothing.

#include "engine/core/component.h"
#include "engine/gfx/gfx.h"

namespace qs::game {

class laserScript : public Component {
    QS_COMPONENT(laserScript)
public:
    Ref<GameObject> startPoint;
    Ref<GameObject> endPoint;
    Ref<LineRenderer> laserLine;

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void start() override;
    void update() override;
};

}  // namespace qs::game
