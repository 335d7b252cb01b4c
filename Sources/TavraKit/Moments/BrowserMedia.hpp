#pragma once

#include "TavraKit/Moments/BrowserTabReading.hpp"
#include "TavraKit/Moments/NowPlayingTrack.hpp"

#include <optional>
#include <string_view>
#include <vector>

// Browsers' tab readings and the now-playing track they give.
namespace tavras::BrowserMedia {

// The bound on seconds values of browser media (seven days).
inline constexpr double maxSeconds = 604'800;

// Records separated by U+001E, fields (window, position, address, title,
// optional tab identifier) by U+001F; a record that breaks the format is
// dropped on its own.
std::vector<BrowserTabReading> parse(std::string_view text);

// The first media tab, or the previous track's tab while it still plays
// the same song (which keeps its start).
std::optional<NowPlayingTrack> track(std::vector<BrowserTabReading> const& readings, MusicPlayer player, std::optional<NowPlayingTrack> const& previous, platform::Date now);

// Whether a reading of one window still shows the shown browser track.
bool probeConfirms(std::vector<BrowserTabReading> const& readings, NowPlayingTrack const& previous);

}
