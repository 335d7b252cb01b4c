/*
 * Formats sizes, times, counts and long texts for moments, each from its arguments alone.
 */
#include "TavraKit/Moments/MomentText.hpp"

#include "Platform/ByteCountText.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cinttypes>
#include <limits>

namespace tavras::MomentText {

std::string bytes(std::uint64_t count)
{
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    using platform::ByteUnits;
    // The cap comes before the cast, because a larger count would turn negative as a signed
    // number.
    return platform::byteCountText(static_cast<std::int64_t>(std::min(count, largest)),
        { ByteUnits::kilobytes, ByteUnits::megabytes, ByteUnits::gigabytes });
}

std::string shortened(std::string_view text, int limit)
{
    // A negative limit must not reach the cast, where it would become a huge number and let any
    // text through whole. With limit 4, "Hi there" keeps "Hi ", is trimmed and becomes "Hi…".
    if (limit >= 0 && platform::characterCount(text) <= static_cast<std::size_t>(limit))
        return std::string(text);
    auto const kept = static_cast<std::size_t>(std::max(limit - 1, 1));
    auto const prefix = platform::prefixCharacters(text, kept);
    return std::string(platform::trimmedSpacesAndTabs(prefix)) + "…";
}

std::string clock(std::int64_t seconds)
{
    auto const s = std::max<std::int64_t>(seconds, 0);
    if (s < 3600)
        return platform::format("%" PRId64 ":%02" PRId64, s / 60, s % 60);
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1:02:05".
    return platform::format("%" PRId64 ":%02" PRId64 ":%02" PRId64, s / 3600, s / 60 % 60, s % 60);
}

std::string files(std::int64_t count)
{
    return count == 1 ? "1 file" : std::to_string(count) + " files";
}

std::string minutes(std::int64_t count)
{
    return count == 1 ? "1 minute" : std::to_string(count) + " minutes";
}

}
