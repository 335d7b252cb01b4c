/*
 * Merges the wishes of several viewers into one set of kinds and one sampling interval. Wishes are
 * stored by viewer id and merged anew on each query, so removing the most demanding viewer relaxes
 * the schedule at once.
 */
#include "TavraKit/Widgets/StatSubscriptions.hpp"

#include <algorithm>

namespace tavras {

void StatSubscriptions::set(std::string const& id, std::set<WidgetKind> const& kinds, double every)
{
    Want want;
    std::copy_if(kinds.begin(), kinds.end(), std::inserter(want.kinds, want.kinds.end()), isSystemStat);
    // A request for every 0.1 seconds is raised to 0.5.
    want.interval = std::max(every, shortestInterval);
    // Replaces the viewer's earlier wish as a whole; the kinds are not added to it.
    m_wants[id] = std::move(want);
}

std::set<WidgetKind> StatSubscriptions::kinds() const
{
    std::set<WidgetKind> all;
    for (auto const& [id, want] : m_wants)
        all.insert(want.kinds.begin(), want.kinds.end());
    return all;
}

std::optional<double> StatSubscriptions::interval() const
{
    // Stays empty when there are no viewers, which means no schedule at all.
    std::optional<double> shortest;
    for (auto const& [id, want] : m_wants) {
        if (!shortest || want.interval < *shortest)
            shortest = want.interval;
    }
    return shortest;
}

bool StatSubscriptions::needsWarmUp(std::set<WidgetKind> const& kinds)
{
    return kinds.contains(WidgetKind::cpu) || kinds.contains(WidgetKind::network) || kinds.contains(WidgetKind::energyApps);
}

}
