#pragma once
// A spinner: turns its object about its own axes by a fixed angle every frame. The
// turn is per frame on purpose, so a slow machine turns slower.

#include "engine/core/component.h"

namespace qs::game {

class RotateHurdles : public Component {
    QS_COMPONENT(RotateHurdles)
public:
    float xAngle = 0;  ///< [Unit: degrees per frame]
    float yAngle = 0;  ///< [Unit: degrees per frame]
    float zAngle = 0;  ///< [Unit: degrees per frame]

    void fields(Fields& f) override;
    void update() override;
};

}  // namespace qs::game
