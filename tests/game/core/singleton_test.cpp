/*
 * Exercises the per-type singleton base through two small component types, checking creation on
 * demand, lookup of an existing component, removal of a duplicate and refusal after quit. The
 * registered instance and the quit state outlive a single World, so each test constructs Fresh
 * before its World. Jukebox does the work, while Lighthouse stays unused to show that one type's
 * instance does not count for another.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/Singleton.h"

namespace qs::game {
namespace {

class Jukebox : public Singleton<Jukebox> {
    QS_COMPONENT(Jukebox)
public:
    // Reads the slot directly, so a test can see what the creation hook stored before Instance(w)
    // gets a chance to search or create.
    static Ref<Jukebox> registered() { return instance; }
};

class Lighthouse : public Singleton<Lighthouse> {
    QS_COMPONENT(Lighthouse)
};

// Without begin_run() here, the quit in the last test would leave Instance() returning null for
// whatever test ran next in the same process.
struct Fresh {
    Fresh() {
        ComponentRegistry::get().add<Jukebox>();
        Jukebox::begin_run();
        Lighthouse::begin_run();
    }
};

// Counts only the active scene's roots and skips those already marked for destruction, so a dying
// object and its replacement count as 1, not 2.
int objects_named(World& w, const std::string& name) {
    int n = 0;
    for (const auto& root : w.active_scene().roots()) n += root->name() == name && !root->destroying() ? 1 : 0;
    return n;
}

TEST(Singleton, MadeOnDemandOnceAndFoundAfterwards) {
    Fresh fresh;
    World w;
    EXPECT_FALSE(Jukebox::HasInstance());
    EXPECT_TRUE(Jukebox::IsDestroyed());
    Jukebox* first = Jukebox::Instance(w);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "Jukebox");
    EXPECT_EQ(Jukebox::Instance(w), first);
    EXPECT_EQ(objects_named(w, "Jukebox"), 1);
    EXPECT_TRUE(Jukebox::HasInstance());
    EXPECT_FALSE(Lighthouse::HasInstance()) << "every type has its own";

    // Its object gone (as with its scene), the next access makes a new one.
    w.destroy(first->object());
    // Already true before the frame runs: marking the object is enough.
    EXPECT_TRUE(Jukebox::IsDestroyed());
    w.frame(1.0 / 60);
    Jukebox* second = Jukebox::Instance(w);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Jukebox::HasInstance());
    EXPECT_EQ(objects_named(w, "Jukebox"), 1);
}

TEST(Singleton, AnExistingOneIsFoundAndASecondRemovesItsOwnObject) {
    Fresh fresh;
    World w;
    GameObject& placed = w.create_object("Stage");
    auto& one = placed.add_component<Jukebox>();
    EXPECT_EQ(Jukebox::registered().get(), &one) << "the creation hook registers the first";
    GameObject& extra = w.create_object("Extra");
    extra.add_component<Jukebox>();
    EXPECT_TRUE(extra.destroying());
    w.frame(1.0 / 60);
    EXPECT_EQ(Jukebox::Instance(w), &one);
    EXPECT_EQ(w.find("Extra"), nullptr);
    EXPECT_EQ(objects_named(w, "Jukebox"), 0) << "found, so nothing was made";
}

TEST(Singleton, AfterTheQuitEventNothingIsHandedOutOrMade) {
    Fresh fresh;
    World w;
    Jukebox::Instance(w);
    LogCapture log;
    w.quit();
    EXPECT_EQ(log.count("Jukebox [Zuth.Singleton] instance destroyed by the application's quit event."), 1);
    EXPECT_FALSE(Jukebox::HasInstance());
    const std::string warning =
        "Jukebox [Zuth.Singleton] is already destroyed. Returning null. Please check HasInstance first before accessing instance in "
        "destructor.";
    // The capture accumulates, so the expected count equals the access number: 1, 2, then 3.
    for (int access = 1; access <= 3; ++access) {
        EXPECT_EQ(Jukebox::Instance(w), nullptr);
        EXPECT_EQ(log.count(warning), access) << "once per access";
    }
    EXPECT_EQ(objects_named(w, "Jukebox"), 1) << "the old one only";
    Jukebox::begin_run();
    EXPECT_NE(Jukebox::Instance(w), nullptr) << "a new run starts afresh";
}

}  // namespace
}  // namespace qs::game
