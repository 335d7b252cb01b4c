/*
 * Steps back as soon as a sample asks for it, but forward only once a lower level has been wanted
 * for settle; update works out the wanted level first, then compares it with m_level.
 */
#include "TavraKit/LoadStepBack.hpp"

namespace tavras {

LoadStepBack::Level LoadStepBack::update(Thermal thermal, std::optional<double> loadPerCore, double now)
{
    double const load = loadPerCore.value_or(0);
    if (loadPerCore && *loadPerCore >= veryHighPerCore) {
        if (!m_veryHighSince)
            m_veryHighSince = now;
    } else {
        m_veryHighSince.reset();
    }

    Level wanted = Level::none;
    if (thermal == Thermal::critical || (m_veryHighSince && now - *m_veryHighSince >= settle))
        wanted = Level::resting;
    else if (thermal == Thermal::serious || load >= busyPerCore)
        wanted = Level::reduced;
    // Once stepped back, the scene stays back until the load falls below the
    // calm mark.
    else if (load >= calmPerCore && m_level != Level::none)
        wanted = Level::reduced;

    if (wanted > m_level) {
        m_level = wanted;
        m_calmerSince.reset();
    } else if (wanted < m_level) {
        // The timer covers the whole spell below the current level and the last wanted level is
        // taken, so resting can go straight to none.
        if (!m_calmerSince)
            m_calmerSince = now;
        if (now - *m_calmerSince >= settle) {
            m_level = wanted;
            m_calmerSince.reset();
        }
    } else {
        m_calmerSince.reset();
    }
    return m_level;
}

}
