#pragma once

#include <string>
#include <string_view>

namespace tavras::SystemEventsScript {

// System Events by bundle identifier, as a script refers to it.
inline constexpr std::string_view application = "application id \"com.apple.systemevents\"";

// The script that switches the system's dark mode on or off.
std::string darkMode(bool on);

}
