/*
 * Writes a byte count by choosing a unit, rounding the magnitude to that unit's decimals and
 * tidying the digits. The sign is kept aside and put in front at the end, because the helpers work
 * on unsigned digit text.
 */
#include "Platform/ByteCountText.hpp"

#include "Platform/Text.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tavras::platform {

namespace {

struct Unit {
    ByteUnits member;
    char const* name;
    double size;
    int decimals;
};

// Must stay in rising order of size: the first usable unit counts as the smallest, and the search
// keeps the last one reached.
constexpr std::array<Unit, 6> units { {
    { ByteUnits::bytes, "bytes", 1, 0 },
    { ByteUnits::kilobytes, "KB", 1e3, 0 },
    { ByteUnits::megabytes, "MB", 1e6, 1 },
    { ByteUnits::gigabytes, "GB", 1e9, 2 },
    { ByteUnits::terabytes, "TB", 1e12, 2 },
    { ByteUnits::petabytes, "PB", 1e15, 2 },
} };

// "1.50" becomes "1.5" and "2.00" becomes "2"; "100" has no point and keeps its zeros.
std::string withoutTrailingZeros(std::string number)
{
    if (number.find('.') == std::string::npos)
        return number;
    while (number.back() == '0')
        number.pop_back();
    if (number.back() == '.')
        number.pop_back();
    return number;
}

}

std::string groupedThousands(std::string const& number)
{
    auto const point = number.find('.');
    auto whole = number.substr(0, point);
    auto const fraction = point == std::string::npos ? std::string() : number.substr(point);
    // Works from the right, so earlier insertions do not shift later ones: "1048576" gets commas
    // at 4 and then 1.
    for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), ",");
    return whole + fraction;
}

std::string byteCountText(std::int64_t count, ByteUnits allowed)
{
    if (allowed.isEmpty())
        allowed = ByteUnits(0x3f);
    std::vector<Unit> usable;
    for (auto const& unit : units) {
        if (allowed.contains(unit.member))
            usable.push_back(unit);
    }
    // A set that holds none of the six known bits leaves nothing usable, and KB is taken.
    if (usable.empty())
        usable.push_back(units[1]);

    if (count == 0)
        return std::string("Zero ") + usable.front().name;

    // The magnitude as a double: exact to 2^53, within a part in 10^15 above.
    double const magnitude = std::fabs(static_cast<double>(count));
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < usable.size(); ++i) {
        if (magnitude >= usable[i].size)
            chosen = i;
    }
    auto rounded = [&](std::size_t i) {
        double const scale = std::pow(10.0, usable[i].decimals);
        return std::round(magnitude / usable[i].size * scale) / scale;
    };
    // 999,600 bytes would round to 1000 KB, so they read "1 MB". The size test stops a jump over a
    // missing unit: with bytes and MB allowed, 5,000 bytes stay in bytes.
    if (chosen + 1 < usable.size() && rounded(chosen) >= 1000 && usable[chosen + 1].size <= usable[chosen].size * 1000)
        ++chosen;

    auto const& unit = usable[chosen];
    double value = rounded(chosen);
    // The smallest step the unit can show: 3 bytes read "1 KB" when only KB is allowed, "0.1 MB"
    // when only MB is.
    if (value == 0)
        value = std::pow(10.0, -unit.decimals);
    auto const number = groupedThousands(withoutTrailingZeros(fixedText(value, unit.decimals)));
    std::string name = unit.name;
    if (unit.member == ByteUnits::bytes && magnitude == 1)
        name = "byte";
    return (count < 0 ? "-" : "") + number + " " + name;
}

}
