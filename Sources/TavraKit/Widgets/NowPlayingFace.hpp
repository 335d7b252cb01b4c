#pragma once

#include "TavraKit/Moments/MusicPlayer.hpp"
#include "TavraKit/Widgets/NowPlayingButton.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// What a now-playing card or tile draws.
struct NowPlayingFace {
    std::string title;
    std::optional<std::string> artist;
    MusicPlayer player = MusicPlayer::music;
    bool isPlaying = false;
    bool isIdle = false;
    bool hasArtwork = false;
    std::vector<NowPlayingButton> buttons;
    std::optional<double> progress;
    std::optional<std::string> elapsed;
    std::optional<std::string> remaining;

    // The button hit (4 points of slop), else opening the player; nothing
    // on the idle face.
    std::optional<NowPlayingControl> control(double x, double y) const;

    bool operator==(NowPlayingFace const&) const = default;
};

}
