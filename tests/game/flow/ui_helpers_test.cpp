// The small presentation helpers: the lock blinking and the frame-time overlay.

#include <string>

#include "engine/ui/immediate_gui.h"
#include "engine/ui/widgets.h"
#include "game/flow/FPSDisplay.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

TEST(LockBlinking, LockedThenUnlockedEachHalfSecond) {
    Room room(R"(
object A { Image { } }
object B { Image { } }
object Blink { UI_AnimationScript { LockedSprite = "lock" UnlockedSprite = "unlock" ArryOfSprites = [ @A:Image @B:Image ] } }
)");
    ASSERT_TRUE(room.ok());
    room.frames(1);
    for (int half = 0; half < 4; ++half) {
        room.frames(half == 0 ? 14 : 30);
        const char* want = half % 2 == 0 ? "lock" : "unlock";
        EXPECT_EQ(room.get<Image>("A").sprite.name, want) << "half " << half;
        EXPECT_EQ(room.get<Image>("B").sprite.name, want) << "half " << half;
    }
}

class Overlay : public ::testing::Test {
protected:
    Room room{"object Counter { FPSDisplay { } }\n"};
    FPSDisplay& fps() { return room.get<FPSDisplay>("Counter"); }
    const GuiLabel& draw(int w, int h) {
        ImmediateGui& gui = ImmediateGui::of(room.world());
        gui.draw(w, h);
        EXPECT_EQ(gui.labels().size(), 1u);
        return gui.labels().front();
    }
};

// The label is a fiftieth of the screen's height (integer pixels) along the top edge.
TEST_F(Overlay, SizesItselfFromTheScreenHeight) {
    ASSERT_TRUE(room.ok());
    room.frames(1);
    struct Case {
        int w, h, size;
    } cases[] = {{1920, 1080, 21}, {1280, 720, 14}, {640, 49, 0}};
    for (const auto& c : cases) {
        const GuiLabel& l = draw(c.w, c.h);
        EXPECT_EQ(l.style.fontSize, c.size) << c.h;
        EXPECT_EQ(l.rect.height, static_cast<float>(c.size)) << c.h;
        EXPECT_EQ(l.rect.width, static_cast<float>(c.w));
        EXPECT_EQ(l.rect.x, 0.0f);
        EXPECT_EQ(l.rect.y, 0.0f);
        EXPECT_EQ(l.style.alignment, GuiAnchor::upper_left);
        EXPECT_EQ(l.style.textColor, (Color{0, 0, 0.5f, 1}));
    }
}

// Smoothed by a tenth a frame in unscaled time: close to 0 at first (a huge rate), near
// the real frame time after a few dozen frames, and still counting while paused.
TEST_F(Overlay, SmoothsTheUnscaledFrameTime) {
    ASSERT_TRUE(room.ok());
    room.frames(1);
    const float first = fps().deltaTime;
    EXPECT_NEAR(first, 0.1f / 60.0f, 1e-6f);
    EXPECT_EQ(draw(1920, 1080).view(), "1.7 ms (600 fps)");
    room.world().set_time_scale(0);
    room.frames(120);
    EXPECT_NEAR(fps().deltaTime, 1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(draw(1920, 1080).view(), "16.7 ms (60 fps)");
}

// Switched off, it draws nothing.
TEST_F(Overlay, DrawsOnlyWhileOn) {
    ASSERT_TRUE(room.ok());
    room.at("Counter").set_active(false);
    ImmediateGui& gui = ImmediateGui::of(room.world());
    gui.draw(1920, 1080);
    EXPECT_TRUE(gui.labels().empty());
}

}  // namespace
}  // namespace qs::game
