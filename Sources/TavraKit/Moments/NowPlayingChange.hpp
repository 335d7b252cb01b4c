#pragma once

#include "TavraKit/Moments/NowPlayingTrack.hpp"

#include <map>
#include <optional>

namespace tavras::NowPlayingChange {

// Of the playing tracks, the one that started last (apps before browsers,
// then the latest reporter, then the players' order); with nothing
// playing, the latest reporter's paused track.
std::optional<NowPlayingTrack> shown(std::map<MusicPlayer, NowPlayingTrack> const& tracks, std::optional<MusicPlayer> latest);

}
