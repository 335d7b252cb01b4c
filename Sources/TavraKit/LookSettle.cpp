/*
 * Keeps the shown ID apart from the waiting one, so announcing clears only the latter and repeated
 * layouts stay silent.
 */
#include "TavraKit/LookSettle.hpp"

namespace tavras {

void LookSettle::laidOut(std::string_view lookID)
{
    if (m_shown == lookID)
        return;
    m_shown = std::string(lookID);
    // Replaces a look still waiting, which is then not announced.
    m_waiting = m_shown;
}

void LookSettle::expectAgain()
{
    m_shown.reset();
}

std::optional<std::string> LookSettle::announce(bool isQuiet)
{
    if (!isQuiet || !m_waiting)
        return std::nullopt;
    return std::exchange(m_waiting, std::nullopt);
}

}
