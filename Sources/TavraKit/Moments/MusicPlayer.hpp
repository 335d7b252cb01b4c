#pragma once

#include "Platform/EnumTable.hpp"

#include <optional>
#include <string_view>

namespace tavras {

// The players now playing follows; the order is also the order of
// precedence when nothing else tells two playing tracks apart.
enum class MusicPlayer { music, spotify, chrome, opera, safari };

constexpr platform::EnumTable<MusicPlayer, 5> storedTexts(MusicPlayer)
{
    return { "MusicPlayer", { { { MusicPlayer::music, "music" }, { MusicPlayer::spotify, "spotify" }, { MusicPlayer::chrome, "chrome" }, { MusicPlayer::opera, "opera" }, { MusicPlayer::safari, "safari" } } } };
}

std::string_view title(MusicPlayer player);
std::string_view bundleID(MusicPlayer player);
// The distributed notification of the player's state; browsers have none.
std::optional<std::string_view> announcement(MusicPlayer player);
constexpr bool isBrowser(MusicPlayer player) { return player != MusicPlayer::music && player != MusicPlayer::spotify; }

}
