#pragma once

#include "Platform/Date.hpp"

#include <optional>

namespace tavras {

// The restart that follows a write of the Dock's item lists.
enum class MacDockRestart { now, onceHidden, withQuit, held };

namespace MacDockRestarts {

inline constexpr double dockSettleSeconds = 3;
inline constexpr double dockMissingRetrySeconds = 0.5;

MacDockRestart after(bool macDockHiddenByTavras, bool tavrasDockShown, bool quitting, std::optional<int> minimisedWindows, bool unseen);
// Seconds before the Dock's preferences may be written: a freshly
// started Dock is left alone.
double waitBeforeWriting(std::optional<platform::Date> dockStarted, platform::Date now);

}

}
