#pragma once

#include "Platform/Calendar.hpp"
#include "Platform/Locale.hpp"
#include "TavraKit/ClockWeather.hpp"
#include "TavraKit/Countdown.hpp"
#include "TavraKit/FocusTimerSettings.hpp"
#include "TavraKit/Widgets/FocusInfo.hpp"
#include "TavraKit/Widgets/NowPlayingState.hpp"
#include "TavraKit/Widgets/SystemReadings.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// The one snapshot every face, tile and detail row is built from. Built,
// read and dropped; nothing in it is kept between refreshes.
struct WidgetData {
    platform::Date now;
    // Its zone is the local zone of every clock and date text.
    platform::Calendar calendar;
    platform::Locale locale;
    SystemReadings readings;
    bool hasBattery = false;
    std::int64_t coreCount = 0;
    std::vector<Countdown> countdowns;
    std::optional<FocusInfo> focus;
    // Zone identifiers in the person's order.
    std::vector<std::string> worldClocks;
    std::optional<ClockWeather> weather;
    std::optional<std::string> weatherPlace;
    // Absent: the locale decides.
    std::optional<bool> uses24Hour;
    // The default lengths until the caller assigns the person's.
    FocusTimerSettings focusTimer {};
    NowPlayingState nowPlaying;

    static WidgetData make(platform::Date now, platform::Calendar calendar, platform::Locale locale, SystemReadings readings, bool hasBattery,
        std::int64_t coreCount, std::vector<Countdown> countdowns, std::optional<FocusInfo> focus, std::vector<std::string> worldClocks,
        std::optional<ClockWeather> weather, std::optional<std::string> weatherPlace, std::optional<bool> uses24Hour, NowPlayingState nowPlaying)
    {
        return { now, std::move(calendar), std::move(locale), std::move(readings), hasBattery, coreCount, std::move(countdowns), std::move(focus),
            std::move(worldClocks), std::move(weather), std::move(weatherPlace), uses24Hour, FocusTimerSettings {}, std::move(nowPlaying) };
    }

    bool operator==(WidgetData const&) const = default;
};

}
