#pragma once

// Days of the proleptic Gregorian calendar counted from 1970-01-01, for
// stored date texts whose form fixes the calendar and the zone (UTC); any
// year, negative ones included. Person-facing dates go through Calendar.

#include <cstdint>

namespace tavras::platform {

struct CivilDate {
    std::int64_t year = 1970;
    unsigned month = 1;
    unsigned day = 1;

    bool operator==(CivilDate const&) const = default;
};

std::int64_t daysFromCivil(CivilDate date);
CivilDate civilFromDays(std::int64_t days);
unsigned daysInMonth(std::int64_t year, unsigned month);

}
