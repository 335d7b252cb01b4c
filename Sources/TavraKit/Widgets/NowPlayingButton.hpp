#pragma once

#include "Platform/EnumTable.hpp"

#include <string>

namespace tavras {

enum class NowPlayingControl { previous, playPause, next, openPlayer };

constexpr platform::EnumTable<NowPlayingControl, 4> storedTexts(NowPlayingControl)
{
    using enum NowPlayingControl;
    return { "NowPlayingControl", { { { previous, "previous" }, { playPause, "playPause" }, { next, "next" }, { openPlayer, "openPlayer" } } } };
}

// "pause.fill" for play/pause while playing.
std::string symbol(NowPlayingControl control, bool isPlaying);

// A square control button; x and y are its corner with the smaller coordinates.
struct NowPlayingButton {
    NowPlayingControl control = NowPlayingControl::playPause;
    std::string symbol;
    double x = 0;
    double y = 0;
    double side = 0;

    // Both edges included, widened by `slop` on every side.
    bool contains(double px, double py, double slop) const { return px >= x - slop && px <= x + side + slop && py >= y - slop && py <= y + side + slop; }

    bool operator==(NowPlayingButton const&) const = default;
};

}
