#pragma once

#include "TavraKit/Moments/NowPlayingTrack.hpp"

#include <optional>

namespace tavras {

// Where a click on the card opens the player: the browser tab that plays
// the track, or the player app.
struct NowPlayingOpen {
    enum class Kind { tab, app };

    Kind kind = Kind::app;
    MusicPlayer player = MusicPlayer::music;
    std::optional<BrowserTab> tab;

    static NowPlayingOpen toTab(MusicPlayer player, BrowserTab tab) { return { Kind::tab, player, tab }; }
    static NowPlayingOpen toApp(MusicPlayer player) { return { Kind::app, player, std::nullopt }; }
    static std::optional<NowPlayingOpen> route(std::optional<NowPlayingTrack> const& track);

    bool operator==(NowPlayingOpen const&) const = default;
};

}
