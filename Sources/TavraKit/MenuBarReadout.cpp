/*
 * Builds the menu bar readout: which readings appear and in what order, their short texts and tool
 * tips, and which of them a point falls on. make() brings a choice into a fixed order without
 * doubles, and setting() and decode() both go through it. texts() skips readings that have no
 * value, so its result can be shorter than shown. For pointing, segmentSpans() turns widths into
 * areas that segment() then searches.
 */
#include "TavraKit/MenuBarReadout.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Widgets/WidgetText.hpp"

#include <algorithm>

namespace tavras {

namespace {

    std::string byteText(std::uint64_t count) { return WidgetText::bytes(static_cast<double>(count)); }

}

std::string_view title(MenuBarReadout::Reading reading)
{
    using enum MenuBarReadout::Reading;
    switch (reading) {
    case cpu:
        return "CPU";
    case memory:
        return "Memory";
    case battery:
        return "Battery";
    case disk:
        return "Free disk space";
    }
    return "";
}

std::string_view symbol(MenuBarReadout::Reading reading)
{
    using enum MenuBarReadout::Reading;
    switch (reading) {
    case cpu:
        return "cpu";
    case memory:
        return "memorychip";
    case battery:
        return "battery.100";
    case disk:
        return "internaldrive";
    }
    return "";
}

WidgetKind widgetKind(MenuBarReadout::Reading reading)
{
    using enum MenuBarReadout::Reading;
    switch (reading) {
    case memory:
        return WidgetKind::memory;
    case battery:
        return WidgetKind::battery;
    case disk:
        return WidgetKind::disk;
    // CPU shares the default branch, so a reading added later gets the CPU widget until it has a
    // case of its own.
    default:
        return WidgetKind::cpu;
    }
}

MenuBarReadout MenuBarReadout::make(std::vector<Reading> const& readings)
{
    MenuBarReadout readout;
    // The loop runs over the known readings, not over the input. The result therefore follows the
    // order of allCases, and a reading passed twice appears once.
    for (auto reading : platform::allCases<Reading>())
        if (std::find(readings.begin(), readings.end(), reading) != readings.end())
            readout.shown.push_back(reading);
    return readout;
}

bool MenuBarReadout::contains(Reading reading) const { return std::find(shown.begin(), shown.end(), reading) != shown.end(); }

MenuBarReadout MenuBarReadout::setting(Reading reading, bool on) const
{
    auto readings = shown;
    // The reading may be in the list already; make() drops the double.
    if (on)
        readings.push_back(reading);
    else
        std::erase(readings, reading);
    return make(readings);
}

std::vector<MenuBarReadout::Reading> MenuBarReadout::drawn(std::vector<Reading> const& shown, bool hasBattery)
{
    // Only this copy loses the battery. The choice itself is untouched, so it still stands where
    // there is a battery.
    auto result = shown;
    if (!hasBattery)
        std::erase(result, Reading::battery);
    return result;
}

std::vector<std::pair<MenuBarReadout::Reading, std::string>> MenuBarReadout::texts(std::optional<double> cpu, std::optional<MemoryReading> const& memory,
    std::optional<BatteryReading> const& battery, std::optional<std::uint64_t> diskFree) const
{
    std::vector<std::pair<Reading, std::string>> result;
    for (auto reading : shown) {
        switch (reading) {
        case Reading::cpu:
            if (cpu)
                result.emplace_back(reading, WidgetText::percent(*cpu));
            break;
        case Reading::memory:
            if (memory) {
                // A total of 0 would divide by zero, so it counts as a share of 0. With 8 of 16
                // bytes used the share is 0.5.
                double const share = memory->totalBytes == 0 ? 0 : static_cast<double>(memory->usedBytes) / static_cast<double>(memory->totalBytes);
                result.emplace_back(reading, WidgetText::percent(share));
            }
            break;
        case Reading::battery:
            // The plus sign marks charging only; being on power without charging adds nothing.
            if (battery)
                result.emplace_back(reading, WidgetText::percent(battery->level) + (battery->isCharging ? "+" : ""));
            break;
        case Reading::disk:
            if (diskFree)
                result.emplace_back(reading, byteText(*diskFree));
            break;
        }
    }
    return result;
}

std::string MenuBarReadout::toolTip(Reading reading, std::optional<double> cpu, std::optional<MemoryReading> const& memory,
    std::optional<BatteryReading> const& battery, std::optional<std::uint64_t> diskFree)
{
    // Unlike texts(), this has words for a missing value too: the bare name stands in, so the tip
    // is never just the click hint.
    std::string phrase;
    switch (reading) {
    case Reading::cpu:
        phrase = cpu ? "CPU " + WidgetText::percent(*cpu) : "CPU";
        break;
    case Reading::memory:
        phrase = memory ? "Memory " + usedOfTotal(*memory) + " used" : "Memory";
        break;
    case Reading::battery:
        phrase = battery ? "Battery " + WidgetText::percent(battery->level) + ", " + powerState(*battery) : "Battery";
        break;
    case Reading::disk:
        phrase = diskFree ? "Disk " + byteText(*diskFree) + " free" : "Free disk space";
        break;
    }
    return phrase + " \u2014 click for details";
}

std::string MenuBarReadout::iconToolTip(std::string_view appName) { return std::string(appName) + " \u2014 click for the menu"; }

std::string MenuBarReadout::usedOfTotal(MemoryReading const& memory)
{
    auto used = byteText(memory.usedBytes);
    auto const total = byteText(memory.totalBytes);
    std::string_view unit;
    // The last piece that is not empty is taken as the unit, so "16 GB" gives "GB".
    for (auto piece : platform::split(total, " "))
        if (!piece.empty())
            unit = piece;
    if (!unit.empty()) {
        // The unit goes from the first number only when both share it: "8 GB" and "16 GB" become
        // "8 of 16 GB", while "900 MB" and "16 GB" become "900 MB of 16 GB".
        auto const suffix = " " + std::string(unit);
        if (used.ends_with(suffix))
            used.erase(used.size() - suffix.size());
    }
    return used + " of " + total;
}

std::string MenuBarReadout::powerState(BatteryReading const& battery)
{
    // The order matters: charging wins over being on power, and the time left is given only when
    // neither holds.
    if (battery.isCharging)
        return "charging";
    if (battery.isOnPower)
        return "on power";
    if (!battery.minutesToEmpty)
        return "on battery";
    auto const minutes = *battery.minutesToEmpty;
    // The minutes are padded to two digits: 125 minutes read "2:05 left".
    return platform::format("on battery, %lld:%02lld left", static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
}

std::vector<MenuBarReadout::Span> MenuBarReadout::segmentSpans(std::vector<double> const& widths, std::vector<double> const& gaps, double origin,
    double totalWidth)
{
    if (widths.empty())
        return {};
    // Inner bounds fall in the middle of each gap, while the outer ones are 0 and totalWidth, so
    // the margins belong to the first and last segment. Widths 30 and 40 with a gap of 10, origin
    // 5 and total 100 give bounds 0, 40 and 100.
    std::vector<double> bounds { 0 };
    double x = origin;
    for (std::size_t i = 0; i + 1 < widths.size(); ++i) {
        // A gap missing from the list counts as 0, so the neighbours simply touch.
        double const gap = i < gaps.size() ? gaps[i] : 0;
        x += widths[i];
        bounds.push_back(x + gap / 2);
        x += gap;
    }
    bounds.push_back(totalWidth);
    std::vector<Span> spans;
    // If totalWidth is smaller than the last inner bound, the last span becomes empty instead of
    // running backwards.
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
        spans.push_back({ bounds[i], std::max(bounds[i], bounds[i + 1]) });
    return spans;
}

std::optional<std::size_t> MenuBarReadout::segment(double x, std::vector<Span> const& spans)
{
    if (spans.empty())
        return std::nullopt;
    // Points outside the spans are not lost: left of the first counts as the first, and past the
    // end counts as the last.
    if (x < spans.front().lower)
        return 0;
    // The upper end is left out, so a point exactly on a shared bound belongs to the right-hand
    // segment.
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].lower <= x && x < spans[i].upper)
            return i;
    return spans.size() - 1;
}

MenuBarReadout MenuBarReadout::decode(platform::Decoder const& d)
{
    // The names are read as text and matched one by one, so an unknown name is skipped and the
    // rest of the list survives. No list at all gives an empty readout.
    auto const texts = d.tolerant<std::vector<std::string>>("shown").value_or(std::vector<std::string> {});
    std::vector<Reading> readings;
    for (auto const& text : texts)
        if (auto reading = platform::fromRawValue<Reading>(text))
            readings.push_back(*reading);
    return make(readings);
}

void MenuBarReadout::encode(platform::Encoder& e) const
{
    std::vector<std::string> texts;
    for (auto reading : shown)
        texts.emplace_back(platform::rawValue(reading));
    e.set("shown", texts);
}

}
