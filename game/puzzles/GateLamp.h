#pragma once
// A lamp on a gate's frame that tells a waiting player when the gate will let them by.
//
// A gate may open late or for a moment in a long cycle; without a cue a player can only
// guess. The lamp reads the leaf's tween ahead of time: a hatched red bar while the way
// is shut and not opening soon; a solid amber bar growing over it during the last seconds
// before the leaf stands far enough out of the doorway; a solid green bar while it does.
// Hatched against solid, and the growing bar, read whatever colours a player tells apart.

#include <string>
#include <vector>

#include "engine/anim/tween_animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/gfx/gfx.h"

namespace qs::game {

class GateLamp : public Component {
    QS_COMPONENT(GateLamp)
public:
    enum class Cue { shut, soon, open };

    Ref<TweenAnimation> Leaf;  ///< the tween that slides the gate's leaf
    Ref<MeshRenderer> Bar;     ///< the lamp's bar: red hatched while shut, green while open
    Ref<MeshRenderer> Fill;    ///< the amber bar that grows over it as the opening nears
    float Gap = 1.0f;   ///< the leaf stands this far out of the doorway for a player to slip by [Unit: m]
    float Warn = 4.0f;  ///< the fill starts this long before the gate opens [Unit: s]
    Color ShutColor{0.80f, 0.16f, 0.12f, 1};
    Color SoonColor{0.98f, 0.66f, 0.10f, 1};
    Color OpenColor{0.22f, 0.82f, 0.32f, 1};

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void start() override;
    void update() override;

    Cue cue() const { return cue_; }
    // How far the fill has grown: 0 while shut and not opening soon, 1 once open.
    float fill() const { return fill_; }

private:
    bool open_at(Vec3 leaf_local) const;
    void show();

    Cue cue_ = Cue::shut;
    float fill_ = 0;
    float fill_length_ = 0;  // the fill's length when full: the bar's, read at the start
    float fill_left_ = 0;    // where the fill starts growing, in the fill's frame
    // The look ahead along the tween's own time: up to looked_to_ the leaf stays in the
    // doorway; opens_at_ is the first moment it stands clear (-1: none found yet);
    // looked_from_ is the tween's time at the last look, to see a restart.
    double looked_to_ = -1;
    double opens_at_ = -1;
    double looked_from_ = -1;
};

}  // namespace qs::game
