/*
 * Sizes backdrop windows after the display whose minimum corner they sit on, remembering a home
 * per window number between calls. The first display a window is seen at becomes its home at once.
 * Another display only starts a wait in m_elsewhere, and a later call to fitted completes the
 * move.
 */
#include "TavraKit/BackdropHomes.hpp"

#include "TavraKit/FullScreenBackdrops.hpp"

#include <cmath>

namespace tavras {

std::optional<DockRect> BackdropHomes::home(int window) const
{
    auto found = m_homes.find(window);
    if (found == m_homes.end())
        return std::nullopt;
    return found->second;
}

std::vector<DockRect> BackdropHomes::fitted(std::vector<Placed> const& windows, std::vector<DockRect> const& displays, double now)
{
    // The comparison includes order, so the same displays listed differently also clear
    // everything.
    if (displays != m_displays) {
        m_displays = displays;
        m_homes.clear();
        m_elsewhere.clear();
    }
    std::vector<DockRect> result;
    for (auto const& [window, frame] : windows) {
        // Small windows pass through unchanged and leave their home and pending move untouched.
        if (frame.width < FullScreenBackdrops::smallestDisplaySide || frame.height < FullScreenBackdrops::smallestDisplaySide) {
            result.push_back(frame);
            continue;
        }
        DockRect const* corner = nullptr;
        for (auto const& d : displays) {
            if (std::abs(d.minX - frame.minX) < 1 && std::abs(d.minY - frame.minY) < 1) {
                corner = &d;
                break;
            }
        }
        if (corner) {
            auto const home = m_homes.find(window);
            if (home == m_homes.end() || home->second == *corner) {
                m_homes[window] = *corner;
                m_elsewhere.erase(window);
            } else if (auto pending = m_elsewhere.find(window); pending != m_elsewhere.end() && pending->second.display == *corner) {
                // First seen at the new display at 10.0, a window keeps its old size at 10.3 and
                // moves its home at 10.5.
                if (now - pending->second.since >= movedAfter) {
                    m_homes[window] = *corner;
                    m_elsewhere.erase(pending);
                }
            } else {
                // Reaching a third display restarts the wait.
                m_elsewhere[window] = { *corner, now };
            }
        } else {
            // Away from every corner the wait is dropped but the home stays, so only an unbroken
            // stay counts.
            m_elsewhere.erase(window);
        }
        if (auto home = this->home(window))
            result.push_back({ frame.minX, frame.minY, home->width, home->height });
        else
            result.push_back(FullScreenBackdrops::fittedToDisplays({ frame }, displays).front());
    }
    return result;
}

}
