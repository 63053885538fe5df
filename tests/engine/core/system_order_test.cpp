#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"

namespace qs {
namespace {

struct Recorder : WorldSystem {
    Recorder(std::string& log, char name) : log_(log), name_(name) {}
    void fixed_step(World&, double) override { log_ += 'f'; log_ += name_; }
    void after_update(World&, double) override { log_ += 'a'; log_ += name_; }
    void late_step(World&, double) override { log_ += 'l'; log_ += name_; }
    std::string& log_;
    char name_;
};
struct Navigation : Recorder {
    using Recorder::Recorder;
};
struct Drawing : Recorder {
    using Recorder::Recorder;
};
struct Physics : Recorder {
    using Recorder::Recorder;
};
struct NeverInstalled : WorldSystem {};

// Every hook runs the systems in their order, whatever order they were installed in,
// and looking a system up finds the installed one or nothing.
TEST(SystemOrder, HooksRunInTheDocumentedOrderAndLookUpsNeverMakeOne) {
    std::string log;
    World world;
    world.install(SystemOrder::drawing, std::make_unique<Drawing>(log, 'D'));
    world.install(SystemOrder::navigation, std::make_unique<Navigation>(log, 'N'));
    world.install(SystemOrder::physics, std::make_unique<Physics>(log, 'P'));
    world.frame(World::kFixedStep);
    EXPECT_EQ(log, "fPfNfDaPaNaDlPlNlD");

    EXPECT_NE(world.system<Navigation>(), nullptr);
    EXPECT_EQ(world.system<NeverInstalled>(), nullptr);
    EXPECT_EQ(world.system<NeverInstalled>(), nullptr) << "asking twice still makes none";
}

}  // namespace
}  // namespace qs
