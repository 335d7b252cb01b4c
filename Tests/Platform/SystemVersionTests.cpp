/*
 * Tests which major version results from an optional text setting, and that asking for the running
 * version twice gives the same answer.
 */
#include "Platform/SystemVersion.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace tavras::platform;

TEST(SystemVersion, ASettingNamesAWholeMajorVersionOrTheEarliestCounts)
{
    struct Case {
        std::optional<std::string_view> setting;
        int major;
    };
    // 26 is the fallback, not a lower bound: "15" is kept. "27.1" is not cut to 27 but falls back,
    // as does a number too large for int.
    Case const cases[] = {
        { std::nullopt, 26 },
        { "27", 27 },
        { " 28\n", 28 },
        { "15", 15 },
        { "", 26 },
        { "27.1", 26 },
        { "twenty-seven", 26 },
        { "0", 26 },
        { "-27", 26 },
        { "+27", 26 },
        { "99999999999999999999", 26 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.setting ? std::string(*c.setting) : "(none)");
        EXPECT_EQ(SystemVersion::majorVersion(c.setting), c.major);
    }
}

TEST(SystemVersion, TheRunningVersionIsReadOnce)
{
    int const first = SystemVersion::majorVersion();
    EXPECT_GE(first, 1);
    EXPECT_EQ(SystemVersion::majorVersion(), first);
}
