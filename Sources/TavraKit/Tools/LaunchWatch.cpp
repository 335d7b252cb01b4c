/*
 * Judges a launch from repeated window counts, each with its time.
 */
#include "TavraKit/Tools/LaunchWatch.hpp"

namespace tavras {

LaunchWatch::Verdict LaunchWatch::observe(int count, platform::Date at)
{
    if (count != m_count) {
        m_count = count;
        m_changed = at;
    }
    double const quiet = m_count >= m_expected ? settle : partialSettle;
    // With 3 windows expected and 2 there since second 4, it is ready at second 9.
    if (m_count > 0 && at.secondsSince(m_changed) >= quiet)
        return Verdict::ready;
    if (at.secondsSince(m_started) >= patience)
        return m_count > 0 ? Verdict::ready : Verdict::noWindow;
    return Verdict::waiting;
}

}
