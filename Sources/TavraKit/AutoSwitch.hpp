#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/WeatherPlace.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// The person's setting for switching looks by themselves: by the part of the
// day, each part beginning at a minute of the day, or by the season.
struct AutoSwitch {
    enum class Mode { off, timeOfDay, season };
    enum class Hemisphere { north, south };

    static constexpr int defaultMorningStart = 360;
    static constexpr int defaultDayStart = 540;
    static constexpr int defaultEveningStart = 1080;
    static constexpr int defaultNightStart = 1260;
    static constexpr int lastMinuteOfDay = 1439;

    Mode mode = Mode::off;
    std::optional<std::string> morningLookID {};
    std::optional<std::string> dayLookID {};
    std::optional<std::string> eveningLookID {};
    std::optional<std::string> nightLookID {};
    // Minutes after midnight; not kept in order, and taken as given when set in code.
    int morningStart = defaultMorningStart;
    int dayStart = defaultDayStart;
    int eveningStart = defaultEveningStart;
    int nightStart = defaultNightStart;
    std::optional<std::string> springLookID {};
    std::optional<std::string> summerLookID {};
    std::optional<std::string> autumnLookID {};
    std::optional<std::string> winterLookID {};

    AutoSwitch forgettingLook(std::string_view lookID) const;

    // A given place decides by its latitude; otherwise the region code does.
    static Hemisphere resolveHemisphere(std::optional<WeatherPlace> const& place, std::optional<std::string> const& regionCode);

    // Lenient key by key: only a value that is not an object fails.
    static AutoSwitch decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(AutoSwitch const&) const = default;
};

constexpr platform::EnumTable<AutoSwitch::Mode, 3> storedTexts(AutoSwitch::Mode)
{
    using enum AutoSwitch::Mode;
    return { "Mode", { { { off, "off" }, { timeOfDay, "timeOfDay" }, { season, "season" } } } };
}

constexpr platform::EnumTable<AutoSwitch::Hemisphere, 2> storedTexts(AutoSwitch::Hemisphere)
{
    using enum AutoSwitch::Hemisphere;
    return { "Hemisphere", { { { north, "north" }, { south, "south" } } } };
}

}
