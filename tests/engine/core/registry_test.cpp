/*
 * Checks how component types get into the registry by name and what it does with a second type
 * under a taken name. Adding a component from code is enough to register its type, and copying an
 * object then rebuilds that component with its settings. The registry is reached through one
 * shared accessor, so each test uses component names of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace qs {
namespace {

// Made only from code: never registered by hand.
class Beacon : public Component {
    QS_COMPONENT(Beacon)
public:
    int Strength = 1;
    void fields(Fields& f) override { QS_SETTING(f, Strength); }
};

TEST(Registry, AComponentAddedFromCodeIsRegisteredSoCopiesKeepIt) {
    World world;
    GameObject& tower = world.create_object("tower");
    tower.add_component<Beacon>().Strength = 4;
    EXPECT_NE(ComponentRegistry::get().find("Beacon"), nullptr);
    // The copy has to carry 4, not the default of 1, which shows that the declared field was
    // copied as well.
    GameObject& copy = world.instantiate(tower);
    ASSERT_NE(copy.get_component<Beacon>(), nullptr);
    EXPECT_EQ(copy.get_component<Beacon>()->Strength, 4);
}

namespace first {
class Clash : public Component {
    QS_COMPONENT(Clash)
};
}  // namespace first
namespace second {
class Clash : public Component {
    QS_COMPONENT(Clash)
};
}  // namespace second

TEST(Registry, TwoTypesUnderOneNameAreAConflictAndTheFirstStays) {
    Log::set_echo(false);
    auto& r = ComponentRegistry::get();
    EXPECT_TRUE(r.add<first::Clash>());
    EXPECT_TRUE(r.add<first::Clash>()) << "registering a type again is harmless";
    EXPECT_FALSE(r.add<second::Clash>());
    const auto& clashes = r.conflicts();
    EXPECT_NE(std::find(clashes.begin(), clashes.end(), "two component types are named 'Clash'"), clashes.end());
    // Making a component by name shows which of the two types the name still stands for.
    auto made = r.find("Clash")->make();
    EXPECT_NE(dynamic_cast<first::Clash*>(made.get()), nullptr);
}

}  // namespace
}  // namespace qs
