/*
 * Feeds paths and hand-made process lists to isHost and pidsToStop and compares the answers.
 * isHost judges by the path alone, and pidsToStop adds the start time to that, so the second test
 * mixes hosts and other processes that started before and at the install date. No real process is
 * looked at or stopped.
 */
#include "TavraKit/StaleSaverHosts.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Host = StaleSaverHosts::Host;

namespace {

std::string const folder(StaleSaverHosts::hostFolder);

}

TEST(StaleSaverHosts, IsHost)
{
    struct Case {
        std::string path;
        bool expected;
    };
    for (auto const& c : std::vector<Case> {
             { folder + "legacyScreenSaver.appex/Contents/MacOS/legacyScreenSaver", true },
             { folder + "legacyScreenSaver-x86_64.appex/Contents/MacOS/legacyScreenSaver-x86_64", true },
             { folder + "legacyScreenSaver", true },
             { folder + "legacyScreenSaver.appex/Contents/MacOS/otherSaver", false },
             { folder + "legacyScreenSaver.appex/Contents/MacOS/LegacyScreenSaver", false },
             { "/Applications/legacyScreenSaver", false },
             { "/system/Library/Frameworks/ScreenSaver.framework/PlugIns/legacyScreenSaver", false },
             { "/tmp" + folder + "legacyScreenSaver", false },
             { "", false },
         }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StaleSaverHosts::isHost(c.path), c.expected);
    }
}

TEST(StaleSaverHosts, StopsOnlyHostsStartedBeforeTheInstall)
{
    platform::Date const installed { 1000 };
    std::vector<Host> const hosts {
        { 7, folder + "x.appex/Contents/MacOS/legacyScreenSaver-x86_64", { 999 } },
        { 3, folder + "x.appex/Contents/MacOS/legacyScreenSaver", { 1000 } },
        { 9, "/usr/bin/legacyScreenSaver", { 10 } },
        { 5, folder + "legacyScreenSaver", { 10 } },
        { 2, folder + "Other", { 10 } },
    };
    // Pid 3 started at 1000, the very moment of the install, and is spared, while pid 7 at 999 is
    // listed. The result keeps the order of the input, so 7 comes before 5.
    EXPECT_EQ(StaleSaverHosts::pidsToStop(hosts, installed, false), (std::vector<std::int32_t> { 7, 5 }));
    // With the last argument true the same list gives nothing, however old the hosts are.
    EXPECT_TRUE(StaleSaverHosts::pidsToStop(hosts, installed, true).empty());
    EXPECT_TRUE(StaleSaverHosts::pidsToStop({}, installed, false).empty());
}
