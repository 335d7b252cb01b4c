#pragma once

#include "TavraKit/Widgets/ClockHands.hpp"

#include <optional>
#include <string>
#include <vector>

// The records nested in a widget face (WidgetFace::Row and the others).
namespace tavras::widgetface {

// One labelled line of a list face.
struct Row {
    std::string label;
    std::string value;
    // 0 to 1, drawn as a bar.
    std::optional<double> meter {};

    bool operator==(Row const&) const = default;
};

struct CityClock {
    std::string city;
    std::string time;
    std::string offset;
    ClockHands hands;

    bool operator==(CityClock const&) const = default;
};

// The reading of a system-stat face.
struct Stat {
    // A percentage, a byte amount, a rate with its arrow, or "—".
    std::string value;
    std::optional<double> fraction {};
    std::string caption;
    std::optional<std::string> detail {};
    std::optional<std::vector<double>> history {};

    bool operator==(Stat const&) const = default;
};

struct Weather {
    std::string symbol;
    std::string temperature;
    std::string summary;
    std::optional<std::string> place {};

    bool operator==(Weather const&) const = default;
};

}
