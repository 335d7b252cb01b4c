#pragma once

#include "Platform/Date.hpp"
#include "Platform/JsonFwd.hpp"

#include <cstddef>
#include <string>

namespace tavras {

namespace platform {
class Calendar;
}

// A named day that the person looks forward to. Once read back it sits at
// noon of its day, whatever time it was stored with.
struct Countdown {
    std::string id;
    std::string title;
    platform::Date date {};

    static constexpr std::size_t maxCount = 10;
    static constexpr std::size_t maxTitleLength = 80;

    bool isValid() const;

    // 12:00:00 on the day of `date`; `date` itself when the calendar cannot form that time.
    static platform::Date noon(platform::Date date, platform::Calendar const& calendar);

    // Moves the date to noon in the current calendar of this process.
    static Countdown decode(platform::Decoder const&);
    static Countdown decode(platform::Decoder const&, platform::Calendar const& calendar);
    void encode(platform::Encoder&) const;

    bool operator==(Countdown const&) const = default;
};

}
