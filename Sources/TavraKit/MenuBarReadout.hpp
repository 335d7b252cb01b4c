#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/Widgets/BatteryReading.hpp"
#include "TavraKit/Widgets/MemoryReading.hpp"
#include "TavraKit/Widgets/WidgetKind.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras {

// The figures the person shows beside the product's menu bar icon.
struct MenuBarReadout {
    // Also the order in which the figures are drawn.
    enum class Reading { cpu, memory, battery, disk };

    // Half-open range of x positions in the status item.
    struct Span {
        double lower = 0;
        double upper = 0;
        bool operator==(Span const&) const = default;
    };

    static constexpr double interval = 3;

    // Each reading at most once, in drawing order.
    std::vector<Reading> shown;

    static MenuBarReadout make(std::vector<Reading> const& readings);
    static MenuBarReadout starter() { return make({ Reading::cpu, Reading::memory }); }

    bool isEmpty() const { return shown.empty(); }
    bool contains(Reading reading) const;
    MenuBarReadout setting(Reading reading, bool on) const;

    static std::vector<Reading> drawn(std::vector<Reading> const& shown, bool hasBattery);
    std::vector<std::pair<Reading, std::string>> texts(std::optional<double> cpu, std::optional<MemoryReading> const& memory,
        std::optional<BatteryReading> const& battery, std::optional<std::uint64_t> diskFree) const;
    static std::string toolTip(Reading reading, std::optional<double> cpu, std::optional<MemoryReading> const& memory,
        std::optional<BatteryReading> const& battery, std::optional<std::uint64_t> diskFree);
    static std::string iconToolTip(std::string_view appName);
    // "12.4 of 16.0 GB", "512 MB of 16.0 GB".
    static std::string usedOfTotal(MemoryReading const& memory);
    // "charging", "on power", "on battery", "on battery, 3:05 left".
    static std::string powerState(BatteryReading const& battery);
    // One span per segment covering the whole item, each gap split halfway.
    static std::vector<Span> segmentSpans(std::vector<double> const& widths, std::vector<double> const& gaps, double origin, double totalWidth);
    static std::optional<std::size_t> segment(double x, std::vector<Span> const& spans);

    // Unknown readings and a "shown" that is not a list of texts read as nothing.
    static MenuBarReadout decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(MenuBarReadout const&) const = default;
};

constexpr platform::EnumTable<MenuBarReadout::Reading, 4> storedTexts(MenuBarReadout::Reading)
{
    using enum MenuBarReadout::Reading;
    return { "MenuBarReadout.Reading", { { { cpu, "cpu" }, { memory, "memory" }, { battery, "battery" }, { disk, "disk" } } } };
}

std::string_view title(MenuBarReadout::Reading reading);
std::string_view symbol(MenuBarReadout::Reading reading);
WidgetKind widgetKind(MenuBarReadout::Reading reading);

}
