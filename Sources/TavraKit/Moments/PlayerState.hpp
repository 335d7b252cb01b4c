#pragma once

#include "TavraKit/Moments/MusicPlayer.hpp"
#include "TavraKit/Moments/NowPlayingTrack.hpp"

#include <optional>
#include <string>
#include <string_view>

// The script that asks a music app for its state and current track, and
// its answer read into the report the app's own notification carries.
namespace tavras::PlayerState {

// Nothing for the browsers.
std::optional<std::string> script(MusicPlayer player);

// Lines of key, TAB, value; numbers for the length and position keys
// (decimal commas read as full stops), texts for every other key.
PlayerReport info(std::string_view output);

}
