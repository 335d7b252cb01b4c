/*
 * Turns a spreadsheet's number cells into readable text. A format's id or code is first sorted
 * into a class by kind(), and text() then uses that class to write the stored value as a number,
 * percentage, date or time. Both number and percentage output go through plain(), as do dates out
 * of range. The functions keep no state, so they can be called in any order.
 */
#include "TavraKit/Morph/CellStyles.hpp"

#include "Platform/CivilDate.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

CellStyles::Shown CellStyles::kind(std::int64_t id, std::optional<std::string> const& code)
{
    // Fixed ids decide before the code is looked at, so a code passed along with one of them has
    // no effect.
    if (id == 9 || id == 10)
        return Shown::percent;
    if (id >= 14 && id <= 17)
        return Shown::date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return Shown::time;
    if (id == 22)
        return Shown::dateTime;
    if (!code)
        return Shown::number;
    // Quoted text, escaped characters and [bracketed] parts are shown as
    // they stand: their letters make no date or time. A quote or bracket
    // that is never closed is an ordinary character, and once no closing
    // one is left, none is looked for again, so the code is read once.
    std::string_view const text = *code;
    bool quotesClose = true;
    bool bracketsClose = true;
    bool percent = false;
    bool year = false;
    bool day = false;
    bool month = false;
    bool hour = false;
    bool second = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if ((c == '"' && quotesClose) || (c == '[' && bracketsClose)) {
            // The search starts after the opening mark, so in 0" days" the letters d, y and s are
            // skipped and the format stays a number.
            auto const closing = text.find(c == '"' ? '"' : ']', i + 1);
            if (closing != std::string_view::npos) {
                i = closing;
                continue;
            }
            (c == '"' ? quotesClose : bracketsClose) = false;
        }
        switch (c) {
        case '%':
            percent = true;
            break;
        case 'Y':
        case 'y':
            year = true;
            break;
        case 'D':
        case 'd':
            day = true;
            break;
        case 'M':
        case 'm':
            month = true;
            break;
        case 'H':
        case 'h':
            hour = true;
            break;
        case 'S':
        case 's':
            second = true;
            break;
        default:
            break;
        }
    }
    if (percent)
        return Shown::percent;
    // An m is a month or a minute: "mmm" alone is a date, but in "h:mm" or "mm:ss" the hour or
    // second makes it minutes and the format a time.
    bool const hasDate = year || day || (month && !hour && !second);
    bool const hasTime = hour || second;
    if (hasDate && hasTime)
        return Shown::dateTime;
    if (hasDate)
        return Shown::date;
    if (hasTime)
        return Shown::time;
    return Shown::number;
}

std::string CellStyles::plain(double value)
{
    // Below 10^15 the cast to long long is exact and cannot overflow. NaN and infinity fail this
    // test.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return platform::format("%lld", static_cast<long long>(value));
    auto text = platform::format("%.15g", value);
    // Trimming zeros here would damage the exponent: "1.5e+20" would become "1.5e+2".
    if (text.find('e') != std::string::npos)
        return text;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    return text;
}

std::string CellStyles::text(std::string_view value, Shown shown, bool date1904)
{
    // Sixteen or more digits may carry binary rounding noise: "0.30000000000000004" has 18, so it
    // is parsed and shown as "0.3".
    auto const digits = std::ranges::count_if(value, [](char c) { return c >= '0' && c <= '9'; });
    // A plain number shows as written; no need to read it.
    if (shown == Shown::number && digits < 16)
        return std::string(value);
    bool const hexadecimal = value.find_first_of("xX") != std::string_view::npos;
    auto const number = hexadecimal ? std::nullopt : platform::doubleFromText(value);
    if (!number || !std::isfinite(*number))
        return std::string(value);
    double const v = *number;
    switch (shown) {
    case Shown::date:
    case Shown::time:
    case Shown::dateTime: {
        // The upper bound is the day after 9999-12-31 counted from 1899-12-30. Written as a
        // negated range, the test would also catch NaN.
        if (!(v >= 0 && v < 2958466))
            return plain(v);
        // Rounding to whole seconds before splitting lets a carry reach the day: 0.99999999
        // becomes 86400 seconds, the next midnight, not second 60.
        auto const seconds = std::llround(v * 86400);
        // 1899-12-30 and 1904-01-01 as days since 1970-01-01.
        std::int64_t const epochDays = date1904 ? -24107 : -25569;
        // With the 1899 epoch, 45292.75 gives day 19723 and 64800 seconds, shown as 2024-01-01
        // 18:00.
        auto const days = epochDays + seconds / 86400;
        auto const ofDay = seconds % 86400;
        auto const date = platform::civilFromDays(days);
        auto const dateText = platform::format("%04lld-%02u-%02u", static_cast<long long>(date.year), date.month, date.day);
        int const hour = static_cast<int>(ofDay / 3600);
        int const minute = static_cast<int>((ofDay / 60) % 60);
        int const second = static_cast<int>(ofDay % 60);
        auto const timeText = second == 0 ? platform::format("%02d:%02d", hour, minute) : platform::format("%02d:%02d:%02d", hour, minute, second);
        // Whole days are dropped for a time, so 1.5 shows as 12:00.
        if (shown == Shown::time)
            return timeText;
        if (shown == Shown::date || ofDay == 0)
            return dateText;
        return dateText + " " + timeText;
    }
    case Shown::percent:
        // The product can pick up noise that plain() rounds away: 0.07 * 100 shows as 7%.
        return plain(v * 100) + "%";
    case Shown::number:
        return plain(v);
    }
    return std::string(value);
}

}
