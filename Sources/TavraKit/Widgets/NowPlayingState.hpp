#pragma once

#include "TavraKit/Moments/NowPlayingTrack.hpp"
#include "TavraKit/Widgets/WidgetSize.hpp"

#include <optional>
#include <vector>

namespace tavras {

// What is playing, as the widget snapshot carries it.
struct NowPlayingState {
    std::optional<NowPlayingTrack> track;
    bool hasArtwork = false;
    bool canControl = false;
    MusicPlayer lastPlayer = MusicPlayer::music;

    // Whether a shown face has a moving progress bar (none at the small size).
    bool movesProgress(std::vector<WidgetSize> const& shownAt, platform::Date now) const;

    bool operator==(NowPlayingState const&) const = default;
};

}
