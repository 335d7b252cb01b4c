#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// The short weather report shown beside a clock.
struct ClockWeather {
    std::optional<std::string> temperature;
    std::optional<std::string> summary;
    // A forecast symbol code ("clearsky_day").
    std::optional<std::string> symbolCode;

    // Temperature and summary, trimmed, joined by one space.
    std::string text() const;
    bool isEmpty() const { return text().empty(); }

    static std::optional<std::string> systemSymbolName(std::string_view symbolCode);

    bool operator==(ClockWeather const&) const = default;
};

}
