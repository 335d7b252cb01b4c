#pragma once

#include "TavraKit/Moments/MusicPlayer.hpp"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

// Which browsers the app polls for media tabs, and how often.
namespace tavras::BrowserPolling {

inline constexpr double playingInterval = 3;
inline constexpr double idleInterval = 20;

double interval(bool browserPlaying);
// The browser whose process (or subprocess) plays the sound.
std::optional<MusicPlayer> browser(std::string_view audioBundleID);
// Running, not denied browsers, only while someone shows the music.
std::vector<MusicPlayer> browsers(std::set<MusicPlayer> const& running, std::set<MusicPlayer> const& denied, bool widgetShowing, bool momentsShowMusic);

}
