/*
 * Picks which browsers to poll, how often, and which browser a sound comes from, all from the
 * arguments alone.
 */
#include "TavraKit/Moments/BrowserPolling.hpp"

#include <string>

namespace tavras::BrowserPolling {

double interval(bool browserPlaying)
{
    return browserPlaying ? playingInterval : idleInterval;
}

std::optional<MusicPlayer> browser(std::string_view audioBundleID)
{
    for (auto const player : { MusicPlayer::chrome, MusicPlayer::opera }) {
        auto const id = bundleID(player);
        // The added dot lets subprocesses match, such as the identifier followed by ".helper", but
        // not another app whose identifier merely begins with the same letters.
        if (audioBundleID == id || audioBundleID.starts_with(std::string(id) + "."))
            return player;
    }
    // WebKit's processes have identifiers of their own, so their prefix is mapped to Safari as
    // well.
    if (audioBundleID == bundleID(MusicPlayer::safari) || audioBundleID.starts_with("com.apple.WebKit."))
        return MusicPlayer::safari;
    return std::nullopt;
}

std::vector<MusicPlayer> browsers(std::set<MusicPlayer> const& running, std::set<MusicPlayer> const& denied, bool widgetShowing, bool momentsShowMusic)
{
    std::vector<MusicPlayer> result;
    if (!widgetShowing && !momentsShowMusic)
        return result;
    // The result follows this order, not the order of the sets.
    for (auto const player : { MusicPlayer::chrome, MusicPlayer::opera, MusicPlayer::safari }) {
        if (running.contains(player) && !denied.contains(player))
            result.push_back(player);
    }
    return result;
}

}
