#pragma once

#include "TavraKit/AppEnergy.hpp"
#include "TavraKit/ProcessUsage.hpp"
#include "TavraKit/Widgets/WidgetFaceParts.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// Per-app rates from two samples of the running processes, and the
// busiest of them for display.
namespace EnergyRanking {

    // Half a percent of one core.
    inline constexpr double quietBelow = 0.005;
    inline constexpr double quietBelowWatts = 0.05;

    // Groups in the order their first process appears (process-id order).
    std::vector<AppEnergy> groups(UsageSample const& earlier, UsageSample const& later, double seconds);
    std::vector<AppEnergy> top(std::vector<AppEnergy> apps, UsageMeasure measure, std::size_t limit);
    std::vector<widgetface::Row> rows(std::vector<AppEnergy> const& apps, std::size_t limit, bool meters);
    // The outermost ".app" folder the path lies in.
    std::optional<std::string> appBundle(std::string_view executable);
    std::string displayName(std::optional<std::string> const& bundlePath, std::string_view executable);

}

// Keeps the last sample so that each new one gives rates over the span.
class UsageBaseline {
public:
    static constexpr double minimumSeconds = 0.75;

    // Nothing for the first sample, one too soon, or time that ran backwards.
    std::optional<std::vector<AppEnergy>> groups(UsageSample const& usage, double time);
    void reset() { m_last.reset(); }

    bool operator==(UsageBaseline const&) const = default;

private:
    struct Last {
        UsageSample usage;
        double time = 0;
        bool operator==(Last const&) const = default;
    };
    std::optional<Last> m_last;
};

}
