/*
 * Turns numbers and note text into short readings. Out-of-range numbers are clamped; only an
 * excerpt limit below 1 throws.
 */
#include "TavraKit/Widgets/WidgetText.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tavras::WidgetText {

std::string percent(double fraction)
{
    // Negated so that NaN, too, gives "0%".
    if (!(fraction > 0))
        return "0%";
    return platform::fixedText(std::min(fraction, 1.0) * 100, 0) + "%";
}

std::string bytes(double count)
{
    static constexpr std::array<char const*, 6> units { "B", "KB", "MB", "GB", "TB", "PB" };
    double value = count > 0 ? count : 0;
    std::size_t unit = 0;
    // Moves on at 999.5, where rounding would show 1000: 999.6 bytes become "1.0 KB". Beyond the
    // last unit the number just grows.
    while (value >= 999.5 && unit + 1 < units.size()) {
        value /= 1000;
        ++unit;
    }
    // From 99.95 a decimal would print as 100.0, so whole numbers take over; plain bytes have no
    // decimal.
    auto const number = unit > 0 && value < 99.95 ? platform::format("%.1f", value) : platform::fixedText(value, 0);
    return number + " " + units[unit];
}

std::string rate(double bytesPerSecond)
{
    return bytes(bytesPerSecond) + "/s";
}

std::string excerpt(std::string_view text, int limit)
{
    if (limit < 1)
        throw std::invalid_argument("An excerpt needs a limit of at least 1 character");
    auto const whole = platform::trimmed(text);
    auto const size = static_cast<std::size_t>(limit);
    if (platform::characterCount(whole) <= size)
        return whole;

    std::string result;
    std::size_t start = 0;
    while (start <= whole.size()) {
        auto end = whole.find(' ', start);
        if (end == std::string::npos)
            end = whole.size();
        auto const word = std::string_view(whole).substr(start, end - start);
        start = end + 1;
        // Skips the gaps in runs of spaces, which collapse to one.
        if (word.empty())
            continue;
        auto candidate = result.empty() ? std::string(word) : result + " " + std::string(word);
        // Reaching the limit is too long already, as "…" needs one character. With limit 10,
        // "Hello brave world" stops at "Hello brave", 11 characters, and gives "Hello…".
        if (platform::characterCount(candidate) >= size)
            break;
        result = std::move(candidate);
    }
    // The first word alone is too long, so it is cut inside.
    if (result.empty())
        result = platform::prefixCharacters(whole, size - 1);
    return result + "…";
}

std::string duration(std::int64_t minutes)
{
    auto const m = std::max<std::int64_t>(minutes, 0);
    if (m < 60)
        return platform::format("%" PRId64 " min", m);
    // Hours are not split into days: 1500 minutes give "25 h 00 min".
    return platform::format("%" PRId64 " h %02" PRId64 " min", m / 60, m % 60);
}

}
