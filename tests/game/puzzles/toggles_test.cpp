// The small switches of a level: the blinker, the one-time set-up and the mirror.

#include <string>

#include "engine/ui/widgets.h"
#include "game/puzzles/EnableDisableBlinkObjects.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

// Objects and images blink together: hidden for 0.5 s from the first frame, shown for
// 0.5 s, and so on; the image's object stays on while its display blinks.
TEST(Blinker, ObjectsAndImagesBlinkInStepStartingHidden) {
    Room room(R"(
object Arrow { }
object Sign { Image { } }
object Blinker { EnableDisableBlinkObjects { GameObjects = [ @Arrow ] ImagesGameObjects = [ @Sign ] } }
)");
    ASSERT_TRUE(room.ok());
    GameObject& arrow = room.at("Arrow");
    GameObject& sign = room.at("Sign");
    auto& image = room.get<Image>("Sign");
    room.frames(1);
    // Sampled in the middle of each half second, for two cycles.
    for (int half = 0; half < 4; ++half) {
        const bool shown = half % 2 == 1;
        room.frames(half == 0 ? 14 : 30);
        EXPECT_EQ(arrow.active_self(), shown) << "half " << half;
        EXPECT_EQ(image.enabled(), shown) << "half " << half;
        EXPECT_TRUE(sign.active_self());
    }
    // Switched off, it stops where it was; switched on again, it stays still.
    room.frames(20);  // into a hidden half
    ASSERT_FALSE(arrow.active_self());
    room.at("Blinker").set_active(false);
    room.at("Blinker").set_active(true);
    room.seconds(2);
    EXPECT_FALSE(arrow.active_self());
    EXPECT_FALSE(image.enabled());
}

// The phases fall on their frames: hidden from the first frame, shown at 0.5 s, hidden
// again at 1 s, shown at 1.5 s, the objects and the images on the same frames.
TEST(Blinker, EachHalfSecondEndsOnItsFrame) {
    Room room(R"(
object Arrow { }
object Sign { Image { } }
object Blinker { EnableDisableBlinkObjects { GameObjects = [ @Arrow ] ImagesGameObjects = [ @Sign ] } }
)");
    ASSERT_TRUE(room.ok());
    GameObject& arrow = room.at("Arrow");
    auto& image = room.get<Image>("Sign");
    room.frames(1);
    ASSERT_FALSE(arrow.active_self());
    const std::int64_t began = room.world().frame_count();
    std::vector<std::int64_t> arrow_flips, image_flips;
    bool a = arrow.active_self(), i = image.enabled();
    for (int f = 0; f < 100; ++f) {
        room.frames(1);
        if (arrow.active_self() != a) arrow_flips.push_back(room.world().frame_count() - began), a = !a;
        if (image.enabled() != i) image_flips.push_back(room.world().frame_count() - began), i = !i;
    }
    const std::vector<std::int64_t> want = {30, 60, 90};  // 0.5, 1 and 1.5 s at 60 frames a second
    EXPECT_EQ(arrow_flips, want);
    EXPECT_EQ(image_flips, want);
}

// Either list may be left out.
TEST(Blinker, WithOneListBlinksThatOne) {
    Room room(R"(
object Sign { Image { } }
object Blinker { EnableDisableBlinkObjects { ImagesGameObjects = [ @Sign ] } }
)");
    ASSERT_TRUE(room.ok());
    room.frames(2);
    EXPECT_FALSE(room.get<Image>("Sign").enabled());
    room.seconds(0.5);
    EXPECT_TRUE(room.get<Image>("Sign").enabled());
}

// Before the first frame: on, then off, so an object on both lists ends off.
TEST(LevelSetUp, SwitchesOnThenOff) {
    Room room(R"(
object Door { active = false }
object Both { active = false }
object Crate { }
object SetUp { Enable_DisableObjectsInThisLevel { ObjectsToEnable = [ @Door @Both ] ObjectsToDisable = [ @Both @Crate ] } }
)");
    ASSERT_TRUE(room.ok());
    room.frames(1);
    EXPECT_TRUE(room.at("Door").active_self());
    EXPECT_FALSE(room.at("Both").active_self());
    EXPECT_FALSE(room.at("Crate").active_self());
}

// The follower keeps the state the level gave it until the mirror's object first
// changes, then follows it both ways.
TEST(Mirror, FollowsItsObjectFromItsFirstChange) {
    Room room(R"(
object Follower { }
object Leader { active = false OnDisableEnableScript { DisabledObj = @Follower } }
)");
    ASSERT_TRUE(room.ok());
    room.frames(2);
    GameObject& follower = room.at("Follower");
    GameObject& leader = room.at("Leader");
    EXPECT_TRUE(follower.active_self()) << "untouched until the leader changes";
    leader.set_active(true);
    EXPECT_TRUE(follower.active_self());
    leader.set_active(false);
    EXPECT_FALSE(follower.active_self());
    leader.set_active(true);
    EXPECT_TRUE(follower.active_self());
}

}  // namespace
}  // namespace qs::game
