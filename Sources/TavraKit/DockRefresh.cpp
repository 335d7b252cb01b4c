/*
 * Changes mark the Dock stale and a successful restart clears that mark. Callers pass the time in,
 * so no clock is read here.
 */
#include "TavraKit/DockRefresh.hpp"

#include <algorithm>

namespace tavras {

std::optional<bool> DockRefresh::restartResult() const
{
    if (!m_restartAttempted)
        return std::nullopt;
    return !m_isStale;
}

void DockRefresh::restarted(bool ok)
{
    m_restartAttempted = true;
    if (ok)
        m_isStale = false;
}

void DockRefresh::changed()
{
    m_isStale = true;
    m_settingsChanged = true;
}

void DockRefresh::iconsChanged(double at)
{
    m_isStale = true;
    m_iconsChangedAt = at;
}

void DockRefresh::iconsOwed()
{
    m_isStale = true;
}

double DockRefresh::waitBeforeRestart(double now) const
{
    if (!m_iconsChangedAt)
        return 0;
    // Icons changed at 10 and asked about at 11.5 leave 0.5 seconds; from 12 on the wait is 0.
    return std::max(0.0, *m_iconsChangedAt + iconSettleSeconds - now);
}

void DockRefresh::record(std::optional<bool> result)
{
    if (!result)
        return;
    // A recorded result counts as a settings change too, so onlyIconsStale() is false afterwards.
    m_isStale = true;
    m_restartAttempted = true;
    m_settingsChanged = true;
    if (*result)
        m_isStale = false;
}

}
