#include "Platform/ByteCountText.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace tavras::platform;

TEST(ByteCountText, FileStyleInTheAllowedUnits)
{
    ByteUnits const files { ByteUnits::kilobytes, ByteUnits::megabytes, ByteUnits::gigabytes };
    ByteUnits const disks { ByteUnits::megabytes, ByteUnits::gigabytes, ByteUnits::terabytes };
    struct Case {
        std::int64_t count;
        ByteUnits units;
        char const* text;
    };
    for (auto const& c : std::vector<Case> {
             { 0, files, "Zero KB" },
             { 0, disks, "Zero MB" },
             // Below the smallest unit, yet never read as nothing.
             { 1, files, "1 KB" },
             { 499, files, "1 KB" },
             { 500, files, "1 KB" },
             { 1'499, files, "1 KB" },
             { 1'500, files, "2 KB" },
             { 999'499, files, "999 KB" },
             // Rounds up to 1000 KB: the next unit says it better.
             { 999'500, files, "1 MB" },
             { 1'000'000, files, "1 MB" },
             { 1'250'000, files, "1.3 MB" },
             { 1'240'000, files, "1.2 MB" },
             { 1'234'567'890, files, "1.23 GB" },
             { 2'500'000'000, files, "2.5 GB" },
             { 999'996'000'000, disks, "1 TB" },
             // Past the largest allowed unit the figure grows.
             { 1'234'000'000'000, files, "1,234 GB" },
             { std::numeric_limits<std::int64_t>::max(), files, "9,223,372,036.85 GB" },
             { 400'000, disks, "0.4 MB" },
             { -1'500, files, "-2 KB" },
             { 1, ByteUnits {}, "1 byte" },
             { 999, ByteUnits {}, "999 bytes" },
             { 1'500'000'000'000'000, ByteUnits {}, "1.5 PB" },
         }) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(byteCountText(c.count, c.units), c.text);
    }
}

TEST(ByteCountText, SkippedUnitsAreNotSteppedInto)
{
    // With MB left out, a count just under a gigabyte stays in kilobytes
    // rather than reading as 0.01 GB.
    EXPECT_EQ(byteCountText(999'999'000, { ByteUnits::kilobytes, ByteUnits::gigabytes }), "999,999 KB");
}
