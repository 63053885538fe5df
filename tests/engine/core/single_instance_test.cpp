/*
 * Exercises a static slot that a component fills as it awakes. Asking an empty slot for its
 * instance gives null and logs the absence once, until an instance has come and gone. The slot
 * outlives each world, so a world going down has to empty it when the instance was its own.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"

namespace qs {
namespace {

class Keeper : public Component {
    QS_COMPONENT(Keeper)
public:
    static inline SingleInstance<Keeper> instance;
    void awake() override {
        // The first to awake keeps the slot; a later one leaves it as it is.
        if (!instance) instance = this;
    }
};

TEST(SingleInstance, AnAbsentInstanceIsAnsweredAndSaidOnceUntilOneComes) {
    Log::set_echo(false);
    LogCapture log;
    const char* absent = "No Keeper is there; what needs it is skipped";
    EXPECT_FALSE(Keeper::instance);
    EXPECT_EQ(Keeper::instance.use(), nullptr);
    EXPECT_EQ(Keeper::instance.use(), nullptr);
    EXPECT_EQ(log.count(absent), 1);

    World world;
    GameObject& o = world.create_object("k");
    Keeper& k = o.add_component<Keeper>();
    EXPECT_EQ(Keeper::instance.use(), &k);
    world.destroy(o);
    // The frame carries out the destruction, which starts a new absence.
    world.frame(0.02);
    EXPECT_EQ(Keeper::instance.use(), nullptr);
    EXPECT_EQ(log.count(absent), 2) << "a new absence is said again";
}

TEST(SingleInstance, TearingAWorldDownEmptiesTheSlotsOfItsOwnInstances) {
    {
        World world;
        world.create_object("k").add_component<Keeper>();
        { World passing; }
        EXPECT_TRUE(Keeper::instance) << "another world's teardown leaves it";
    }
    EXPECT_FALSE(Keeper::instance);
    World next;
    Keeper& fresh = next.create_object("k").add_component<Keeper>();
    EXPECT_EQ(Keeper::instance.get(), &fresh) << "the next world sets its own";
}

}  // namespace
}  // namespace qs
