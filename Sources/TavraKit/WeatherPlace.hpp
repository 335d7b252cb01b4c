#pragma once

#include "Platform/JsonFwd.hpp"

#include <string>

namespace tavras {

// The place whose live weather drives the weather effects and the clock's
// weather reading.
struct WeatherPlace {
    static constexpr std::size_t maxNameLength = 120;

    std::string name;
    double latitude = 0;
    double longitude = 0;

    bool isValid() const;

    static WeatherPlace decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(WeatherPlace const&) const = default;
};

}
