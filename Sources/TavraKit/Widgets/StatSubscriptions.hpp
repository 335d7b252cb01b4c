#pragma once

#include "TavraKit/Widgets/WidgetKind.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace tavras {

// One sampling schedule for every viewer of live readings: what to sample
// (the union of the viewers' kinds) and how often (the most demanding).
class StatSubscriptions {
public:
    static constexpr double shortestInterval = 0.5;
    static constexpr double warmUpSeconds = 1.0;

    struct Want {
        std::set<WidgetKind> kinds;
        double interval = shortestInterval;

        bool operator==(Want const&) const = default;
    };

    // Kinds that need no sampling are dropped; a viewer left with none still
    // counts for the interval.
    void set(std::string const& id, std::set<WidgetKind> const& kinds, double every);
    void remove(std::string const& id) { m_wants.erase(id); }

    bool isEmpty() const { return m_wants.empty(); }
    std::set<WidgetKind> kinds() const;
    std::optional<double> interval() const;

    // Differences between two samples need a first sample ahead.
    static bool needsWarmUp(std::set<WidgetKind> const& kinds);

    bool operator==(StatSubscriptions const&) const = default;

private:
    std::map<std::string, Want> m_wants;
};

}
