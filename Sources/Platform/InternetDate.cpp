/*
 * Turns a date into fixed-width UTC text and back, and reads the clock. Parsing first matches the
 * text against a shape, then checks the ranges, and only then counts seconds since 1970, so that
 * later steps can rely on earlier ones.
 */
#include "Platform/InternetDate.hpp"

#include "Platform/CivilDate.hpp"
#include "Platform/Text.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace tavras::platform {

std::string internetDateText(Date date)
{
    // Rounds down even before 1970: -0.5 becomes -1, which is 23:59:59 on the last day of 1969,
    // where a plain cast would give 0.
    auto const seconds = static_cast<std::time_t>(std::floor(date.unixTime()));
    std::tm parts {};
    ::gmtime_r(&seconds, &parts);
    return format("%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

std::optional<Date> internetDate(std::string_view text)
{
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != shape.size())
        return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool const digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i])
            return std::nullopt;
    }
    // Needs no checks of its own, since the shape has already proved these places to be digits.
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    int const year = number(0, 4), month = number(5, 2), day = number(8, 2);
    int const hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // The month is tested first, so daysInMonth is only asked about real months.
    if (month < 1 || month > 12 || day < 1 || day > static_cast<int>(daysInMonth(year, static_cast<unsigned>(month))))
        return std::nullopt;
    // A leap second, written as 60, is refused.
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    auto const days = daysFromCivil({ year, static_cast<unsigned>(month), static_cast<unsigned>(day) });
    return Date::fromUnixTime(static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second));
}

Date currentDate()
{
    auto const since = std::chrono::system_clock::now().time_since_epoch();
    return Date::fromUnixTime(std::chrono::duration<double>(since).count());
}

}
