/*
 * Converts between calendar dates and day counts in plain integer arithmetic, with the two
 * conversions inverse to each other for valid dates.
 */
#include "Platform/CivilDate.hpp"

namespace tavras::platform {

// Eras of 400 years, each 146,097 days long, counted from 0000-03-01, so
// that a leap day ends its year.
std::int64_t daysFromCivil(CivilDate date)
{
    auto const year = date.year - (date.month <= 2);
    // Division truncates toward zero, so negative years are shifted first: year -1 gives -400 /
    // 400 = -1, not 0.
    std::int64_t const era = (year >= 0 ? year : year - 399) / 400;
    std::int64_t const yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the days before month m: 0, 31, 61 for March,
    // April, May.
    std::int64_t const dayOfYear = (153 * (date.month > 2 ? date.month - 3 : date.month + 9) + 2) / 5 + date.day - 1;
    std::int64_t const dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(std::int64_t days)
{
    days += 719468;
    std::int64_t const era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t const dayOfEra = days - era * 146097;
    // The last term keeps an era's final day, 146096, in year 399: 145999 / 365, where 146000
    // would give 400.
    std::int64_t const yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t const dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t const shiftedMonth = (5 * dayOfYear + 2) / 153;
    auto const day = static_cast<unsigned>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    auto const month = static_cast<unsigned>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return { yearOfEra + era * 400 + (month <= 2), month, day };
}

unsigned daysInMonth(std::int64_t year, unsigned month)
{
    // Indexed by month - 1, so the month must be 1 to 12.
    static constexpr unsigned lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    bool const leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : lengths[month - 1];
}

}
