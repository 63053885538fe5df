#include <gtest/gtest.h>

#include <vector>

#include "engine/core/roster.h"
#include "engine/core/world.h"
#include "engine/input/ortho_camera.h"

namespace qs {
namespace {

std::vector<OrthoCamera*> listed(World& world) {
    std::vector<OrthoCamera*> out;
    if (auto* r = Roster<OrthoCamera>::of(world))
        for (OrthoCamera* c : *r) out.push_back(c);
    return out;
}

// What the app draws through each frame must follow every way a camera stops and
// starts: its own switch, its object's (and a parent's) activity, and destruction.
TEST(Roster, ListsTheCamerasThatAreOnInTheOrderTheyCameOn) {
    World world;
    GameObject& rig = world.create_object("rig");
    GameObject& a = world.create_object("a", &rig);
    GameObject& b = world.create_object("b");
    OrthoCamera& ca = a.add_component<OrthoCamera>();
    OrthoCamera& cb = b.add_component<OrthoCamera>();
    EXPECT_EQ(listed(world), (std::vector<OrthoCamera*>{&ca, &cb}));

    ca.set_enabled(false);
    EXPECT_EQ(listed(world), (std::vector<OrthoCamera*>{&cb}));
    ca.set_enabled(true);
    EXPECT_EQ(listed(world), (std::vector<OrthoCamera*>{&cb, &ca}));

    rig.set_active(false);
    EXPECT_EQ(listed(world), (std::vector<OrthoCamera*>{&cb}));
    ca.set_enabled(false);
    rig.set_active(true);  // still switched off itself
    EXPECT_EQ(listed(world), (std::vector<OrthoCamera*>{&cb}));

    world.destroy(b);
    world.frame(1.0 / 60);
    EXPECT_TRUE(listed(world).empty());
}

}  // namespace
}  // namespace qs
