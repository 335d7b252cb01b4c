/*
 * Tells whether a progress bar is moving, which takes a playing track with a position and a
 * positive duration, shown at some size other than small.
 */
#include "TavraKit/Widgets/NowPlayingState.hpp"

#include <algorithm>

namespace tavras {

bool NowPlayingState::movesProgress(std::vector<WidgetSize> const& shownAt, platform::Date) const
{
    // Negating the comparison, not testing for <= 0, also rejects a NaN duration.
    if (!track || !track->isPlaying || !(track->durationSeconds.value_or(0) > 0) || !track->position)
        return false;
    return std::any_of(shownAt.begin(), shownAt.end(), [](WidgetSize size) { return size != WidgetSize::small; });
}

}
