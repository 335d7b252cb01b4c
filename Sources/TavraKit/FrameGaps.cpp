/*
 * Turns a measured gap into whole frame intervals and adds it to running totals.
 */
#include "TavraKit/FrameGaps.hpp"

#include <cmath>
#include <stdexcept>

namespace tavras {

void FrameGaps::record(double gap)
{
    double const intervals = std::round(gap / m_interval);
    // 2^63 itself does not fit; every double below it does.
    if (!(intervals >= -0x1p63 && intervals < 0x1p63))
        throw std::invalid_argument("A frame gap must be a finite number of frame intervals");
    m_frames += 1;
    if (gap >= m_longestGap)
        m_longestGap = gap;
    // A gap of 2.6 intervals rounds to 3, so two frames count as missed.
    auto const n = static_cast<std::int64_t>(intervals);
    if (n >= 2)
        m_missed += n - 1;
}

}
