/*
 * Points XDG_DATA_HOME at a temporary directory, asks for the default data directory and checks
 * that it lies beneath that directory and already exists on disk.
 */
#include "platform/default_data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/platform/temp_dir.h"

namespace qs::platform {
namespace {

TEST(DefaultDataDir, IsTheGamesFolderInTheUsersDataDirectory) {
    testing::TempDir home;
    std::optional<std::string> old;
    // Copied into a string, because a later setenv may invalidate the pointer that getenv
    // returned.
    if (const char* v = std::getenv("XDG_DATA_HOME")) old = v;
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    auto dir = default_data_dir();
    // Put back before the expectations, so that later tests in the process find the environment as
    // it was.
    if (old) setenv("XDG_DATA_HOME", old->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(std::filesystem::weakly_canonical(dir), home.path() / "quietstep" / "Quietstep");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
}  // namespace qs::platform
