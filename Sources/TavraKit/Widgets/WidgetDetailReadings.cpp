/*
 * Prepares what details panels need: a rate from two counter values, a process number from a
 * driver's text, and the choice of which kinds have details and how they rank apps.
 */
#include "TavraKit/Widgets/WidgetDetailReadings.hpp"

#include "Platform/Text.hpp"

namespace tavras {

double CounterRate::perSecond(std::uint64_t from, std::uint64_t to, double seconds)
{
    // The counters are unsigned, so a drop must be caught before the subtraction wraps. The
    // negated test also turns away a time that is not a number.
    if (to < from || !(seconds > 0))
        return 0;
    return static_cast<double>(to - from) / seconds;
}

std::optional<std::int32_t> GPUClients::pid(std::string_view creator)
{
    constexpr std::string_view prefix = "pid ";
    if (!creator.starts_with(prefix))
        return std::nullopt;
    auto const comma = creator.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // Takes the text between the prefix and the first comma, so "pid 123, Name" gives "123" and
    // further commas in the name do no harm.
    auto number = creator.substr(prefix.size(), comma - prefix.size());
    while (!number.empty() && (number.front() == ' ' || number.front() == '\t'))
        number.remove_prefix(1);
    while (!number.empty() && (number.back() == ' ' || number.back() == '\t'))
        number.remove_suffix(1);
    return platform::int32FromText(number);
}

bool hasDetails(WidgetKind kind)
{
    using enum WidgetKind;
    switch (kind) {
    case worldClocks:
    case countdowns:
    case cpu:
    case gpu:
    case memory:
    case battery:
    case network:
    case disk:
    case energyApps:
        return true;
    default:
        return false;
    }
}

std::optional<UsageMeasure> appMeasure(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::cpu:
        return UsageMeasure::cpu;
    case WidgetKind::gpu:
        return UsageMeasure::gpu;
    case WidgetKind::memory:
        return UsageMeasure::memory;
    case WidgetKind::battery:
    case WidgetKind::energyApps:
        return UsageMeasure::energy;
    default:
        return std::nullopt;
    }
}

}
