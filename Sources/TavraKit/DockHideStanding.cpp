/*
 * Keeps one flag behind a mutex, so that threads can set and read it without a data race.
 */
#include "TavraKit/DockHideStanding.hpp"

namespace tavras {

void DockHideStanding::standDown()
{
    std::lock_guard lock(m_lock);
    m_stoodDown = true;
}

void DockHideStanding::standUp()
{
    std::lock_guard lock(m_lock);
    m_stoodDown = false;
}

bool DockHideStanding::hasStoodDown() const
{
    std::lock_guard lock(m_lock);
    return m_stoodDown;
}

}
