/*
 * Checks two questions put to the device: whether there is a way onto the network, and which
 * packages are installed. The network rule is tried on made-up interfaces first and then on the
 * machine's own list. The package list is read from a file in a temporary directory, where an
 * absent file gives an empty list and an unreadable one gives no list at all.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "platform/installed_packages.h"
#include "platform/network_reachability.h"
#include "tests/platform/temp_dir.h"

namespace qs::platform {
namespace {

TEST(NetworkReachability, OnlyAnInterfaceOtherThanLoopbackThatIsUpAndAddressedCounts) {
    // Every interface but eth0 is ruled out by its flags: lo is a loopback, eth1 and wlan0 lack
    // flags that eth0 has, and eth2 differs from eth0 only in the last one.
    NetworkInterface lo{"lo", true, true, true, true};
    NetworkInterface eth{"eth0", true, true, false, true};
    NetworkInterface down{"eth1", false, false, false, true};
    NetworkInterface no_carrier{"wlan0", true, false, false, true};
    NetworkInterface bare{"eth2", true, true, false, false};
    EXPECT_FALSE(any_way_out({}));
    EXPECT_FALSE(any_way_out({lo}));
    EXPECT_FALSE(any_way_out({lo, down, no_carrier, bare}));
    EXPECT_TRUE(any_way_out({lo, down, eth}));
}

TEST(NetworkReachability, TheDesktopAnswerComesFromTheSystemsInterfaces) {
    auto list = DesktopReachability::interfaces();
    bool has_loopback = false;
    for (const auto& i : list) has_loopback = has_loopback || i.loopback;
    EXPECT_TRUE(has_loopback) << "every Linux machine lists its loopback interface";
    // Compared with the rule applied to the same list rather than with true, so the test also
    // passes on a machine that is offline.
    EXPECT_EQ(DesktopReachability().reachable(), any_way_out(list));
}

TEST(InstalledPackagesFile, OneNameALineAndNoFileMeansNone) {
    testing::TempDir dir;
    EXPECT_EQ(InstalledPackagesFile(dir.path()).list(), std::vector<std::string>{});
    EXPECT_EQ(InstalledPackagesFile("").list(), std::vector<std::string>{});
    // Mixes a CRLF ending, an empty line, padding, a line of only a tab and a last line without a
    // newline; three trimmed names must remain, in file order.
    std::ofstream(dir.path() / InstalledPackagesFile::kFileName) << "com.qv.maze\r\n\n   com.other.app  \n\t\ncom.brisk.plays.run";
    auto names = InstalledPackagesFile(dir.path()).list();
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"com.qv.maze", "com.other.app", "com.brisk.plays.run"}));
    EXPECT_FALSE(FakeInstalledPackages::unavailable().list());
}

// A list that is there but cannot be read is not "none installed": it is no answer, and
// said so in the log.
TEST(InstalledPackagesFile, AnUnreadableListIsNoAnswerAndSaysSo) {
    testing::TempDir dir;
    // A directory under the file's name exists but cannot be read as text, and that holds for
    // every user, unlike a file with its permissions removed.
    std::filesystem::create_directory(dir.path() / InstalledPackagesFile::kFileName);
    LogCapture log;
    EXPECT_FALSE(InstalledPackagesFile(dir.path()).list());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
    EXPECT_NE(log.lines()[0].text.find(InstalledPackagesFile::kFileName), std::string::npos);
}

}  // namespace
}  // namespace qs::platform
