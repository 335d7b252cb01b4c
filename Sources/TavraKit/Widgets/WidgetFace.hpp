#pragma once

#include "Platform/Date.hpp"
#include "TavraKit/ClockWeather.hpp"
#include "TavraKit/DesktopClock.hpp"
#include "TavraKit/Widgets/ClockHands.hpp"
#include "TavraKit/Widgets/MonthGrid.hpp"
#include "TavraKit/Widgets/MoonPhase.hpp"
#include "TavraKit/Widgets/NowPlayingFace.hpp"
#include "TavraKit/Widgets/WidgetAction.hpp"
#include "TavraKit/Widgets/WidgetDesign.hpp"
#include "TavraKit/Widgets/WidgetFaceParts.hpp"
#include "TavraKit/Widgets/WidgetKind.hpp"
#include "TavraKit/Widgets/WidgetSize.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavras {

// The cases of what a face shows, each with its own values.
namespace widgetface {

    struct Clock {
        ClockHands hands;
        std::string time;
        std::string date;
        std::optional<Weather> weather;
        bool operator==(Clock const&) const = default;
    };
    struct Cities {
        std::vector<CityClock> cities;
        bool operator==(Cities const&) const = default;
    };
    struct Calendar {
        std::string weekday;
        std::string day;
        std::string month;
        // One or two month sheets.
        std::vector<MonthGrid> months;
        bool operator==(Calendar const&) const = default;
    };
    struct WeatherBody {
        Weather weather;
        bool operator==(WeatherBody const&) const = default;
    };
    struct Moon {
        MoonPhase phase;
        std::int64_t nextFullInDays = 0;
        bool operator==(Moon const&) const = default;
    };
    struct Rows {
        std::vector<Row> rows;
        bool operator==(Rows const&) const = default;
    };
    struct Text {
        std::string text;
        bool operator==(Text const&) const = default;
    };
    struct Note {
        std::string text;
        bool operator==(Note const&) const = default;
    };
    struct Countdowns {
        std::string number;
        std::string unit;
        std::string title;
        std::vector<Row> rows;
        bool operator==(Countdowns const&) const = default;
    };
    struct Focus {
        std::string phase;
        std::string time;
        std::string detail;
        double fraction = 0;
        bool operator==(Focus const&) const = default;
    };
    struct StatBody {
        Stat stat;
        bool operator==(StatBody const&) const = default;
    };
    // An empty or waiting state: one sentence inviting the person to act or wait.
    struct Prompt {
        std::string text;
        bool operator==(Prompt const&) const = default;
    };
    struct SceneClock {
        platform::Date minute;
        std::optional<ClockWeather> weather;
        std::optional<DesktopClock> lettering;
        bool operator==(SceneClock const&) const = default;
    };
    struct NowPlaying {
        NowPlayingFace face;
        bool operator==(NowPlaying const&) const = default;
    };

    // Two bodies are equal when they are the same case with equal values.
    using Body = std::variant<Clock, Cities, Calendar, WeatherBody, Moon, Rows, Text, Note, Countdowns, Focus, StatBody, Prompt, SceneClock, NowPlaying>;

}

// Everything one widget or Dock tile shows at one moment. Never stored.
struct WidgetFace {
    using Row = widgetface::Row;
    using CityClock = widgetface::CityClock;
    using Stat = widgetface::Stat;
    using Weather = widgetface::Weather;
    using Body = widgetface::Body;

    WidgetKind kind = WidgetKind::clock;
    WidgetSize size = WidgetSize::small;
    // Always one the kind offers.
    WidgetDesign design = WidgetDesign::analog;
    std::string title;
    std::string symbol;
    Body body;
    // A placeholder shows instead of live content.
    bool isIdle = false;
    std::optional<WidgetAction> action;

    // The design passes through the kind's fitting; the size is stored as given.
    static WidgetFace make(WidgetKind kind, WidgetSize size, std::optional<WidgetDesign> design, std::string title, std::string symbol, Body body,
        bool isIdle = false, std::optional<WidgetAction> action = std::nullopt)
    {
        return { kind, size, fitting(kind, design), std::move(title), std::move(symbol), std::move(body), isIdle, action };
    }

    bool operator==(WidgetFace const&) const = default;
};

}
