/*
 * Converts between seconds and clock text. For typed text, seconds takes off the sign and splits
 * at the colons, then clockTime checks the parts and adds them up. Showing a time clamps it into
 * range, whereas reading one past the limit yields nothing.
 */
#include "TavraKit/Morph/MorphTime.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavras {

double MorphTime::clamped(double seconds)
{
    // Infinity also becomes 0, not the longest time.
    if (!std::isfinite(seconds))
        return 0;
    return std::min(longest, std::max(0.0, seconds));
}

std::string MorphTime::text(double seconds)
{
    // Rounding to tenths before splitting lets the carry reach the minutes: 59.96 becomes 600
    // tenths and shows as "1:00", not "0:60".
    long const t = std::lround(clamped(seconds) * 10);
    long const hours = t / 36000;
    long const minutes = (t / 600) % 60;
    long const secs = (t / 10) % 60;
    long const tenth = t % 10;
    // 36000 tenths make an hour, so 3725.5 seconds shows as "1:02:05.5".
    auto result = t < 36000 ? platform::format("%ld:%02ld", minutes, secs) : platform::format("%ld:%02ld:%02ld", hours, minutes, secs);
    if (tenth > 0)
        result += platform::format(".%ld", tenth);
    return result;
}

std::optional<double> MorphTime::seconds(std::string_view typed)
{
    auto trimmed = platform::trimmedWhitespace(typed);
    std::replace(trimmed.begin(), trimmed.end(), ',', '.');
    if (trimmed.empty())
        return std::nullopt;
    std::string_view rest = trimmed;
    double sign = 1;
    // Only one sign is taken, and clockTime accepts none, so "--5" and "1:-5" fail while "-1:30"
    // gives -90.
    if (rest.front() == '-') {
        sign = -1;
        rest.remove_prefix(1);
    } else if (rest.front() == '+') {
        rest.remove_prefix(1);
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto const colon = rest.find(':', start);
        // Empty parts are kept so that clockTime rejects "1::5".
        parts.push_back(rest.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    // clockTime does not limit the count itself.
    if (parts.size() > 3)
        return std::nullopt;
    auto const value = clockTime(parts);
    if (!value)
        return std::nullopt;
    return sign * *value;
}

std::optional<double> MorphTime::clockTime(std::vector<std::string_view> const& parts)
{
    double total = 0;
    bool first = true;
    for (auto const part : parts) {
        auto const dot = part.find('.');
        auto const whole = part.substr(0, dot);
        auto const fraction = dot == std::string_view::npos ? std::string_view {} : part.substr(dot + 1);
        auto const digits = [](std::string_view text) { return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }); };
        if (whole.empty() || whole.size() > 9 || !digits(whole) || !digits(fraction))
            return std::nullopt;
        double value = 0;
        auto const [end, error] = std::from_chars(part.data(), part.data() + part.size(), value, std::chars_format::fixed);
        if (error != std::errc {} || end != part.data() + part.size())
            return std::nullopt;
        // Only the leading part may reach 60: "90:00" is 5400 seconds, but "1:75" is refused.
        if (!first && !(value < 60))
            return std::nullopt;
        // "1:02:03" runs through 1, 62 and 3723.
        total = total * 60 + value;
        first = false;
    }
    if (total > longest)
        return std::nullopt;
    return total;
}

}
