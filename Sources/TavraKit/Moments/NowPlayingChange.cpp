/*
 * Chooses the one track to display from several players' tracks: a single pass keeps the best
 * playing track found so far, and the latest reporter's entry is the fallback when none is
 * playing.
 */
#include "TavraKit/Moments/NowPlayingChange.hpp"

namespace tavras::NowPlayingChange {

namespace {

bool prefers(NowPlayingTrack const& a, NowPlayingTrack const& b, std::optional<MusicPlayer> latest)
{
    // A track without a start time counts as the oldest possible, so it loses to one that has a
    // real start.
    auto const aStarted = a.startedAt.value_or(platform::Date::distantPast());
    auto const bStarted = b.startedAt.value_or(platform::Date::distantPast());
    if (aStarted != bStarted)
        return aStarted > bStarted;
    if (isBrowser(a.player) != isBrowser(b.player))
        return !isBrowser(a.player);
    if (!latest)
        return false;
    return a.player == *latest && b.player != *latest;
}

}

std::optional<NowPlayingTrack> shown(std::map<MusicPlayer, NowPlayingTrack> const& tracks, std::optional<MusicPlayer> latest)
{
    NowPlayingTrack const* best = nullptr;
    // std::map orders the players as they are declared.
    for (auto const& [player, track] : tracks) {
        if (!track.isPlaying)
            continue;
        // On a full tie prefers is false both ways, so the earlier map entry stays.
        if (!best || prefers(track, *best, latest))
            best = &track;
    }
    if (best)
        return *best;
    if (latest) {
        if (auto const found = tracks.find(*latest); found != tracks.end())
            return found->second;
    }
    return std::nullopt;
}

}
