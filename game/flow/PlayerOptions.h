#pragma once
// The options players expect, kept in the settings store under keys of their own:
// a left-handed layout (the bomb buttons on the left), reduced camera motion (no zoom
// pulses with the pace, no shake), and larger text. The menu's options panel toggles
// them; the scenes read them as they open.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace qs::game {

namespace options {
inline constexpr const char* LeftHanded = "LeftHanded";        ///< 1: bomb buttons on the left
inline constexpr const char* ReducedMotion = "ReducedMotion";  ///< 1: the camera keeps still
inline constexpr const char* LargeText = "LargeText";          ///< 1: text a quarter larger
inline constexpr float kLargeTextScale = 1.25f;
bool on(const Component& from, const char* key);
}  // namespace options

// The options panel: Toggle 0, 1, 2 flips left-handed, reduced motion, large text.
class PlayerOptions : public Component {
    QS_COMPONENT(PlayerOptions)
public:
    Ref<Text> LeftHandedLabel;
    Ref<Text> ReducedMotionLabel;
    Ref<Text> LargeTextLabel;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void on_enable() override;
    void Toggle(int which);

private:
    void show();
};

// On the HUD: mirrors its listed controls across the screen for a left-handed player.
class LeftHandedLayout : public Component {
    QS_COMPONENT(LeftHandedLayout)
public:
    std::vector<Ref<RectTransform>> Mirrored;
    bool mirrored = false;  ///< state

    void fields(Fields& f) override;
    void on_enable() override;
};

}  // namespace qs::game
