#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// A command: an absolute program path, then its arguments; run without a
// shell.
using DockCommand = std::vector<std::string>;

namespace DockCommands {

inline constexpr std::string_view domain = "com.apple.dock";
inline constexpr std::string_view defaultsProgram = "/usr/bin/defaults";

// "/usr/bin/defaults" verb "com.apple.dock" key extra…
DockCommand defaults(std::string_view verb, std::string_view key, std::vector<std::string> extra = {});
// Deletes the key when the value is absent, else writes it as a float.
DockCommand putBack(std::string_view key, std::optional<double> value);
// DockRestart::command as a command, and the test for it.
DockCommand restart();
bool isRestart(DockCommand const& command);
// The shortest text that reads back to the same double, integral values
// with ".0" ("1000.0", "0.5").
std::string floatText(double value);

}

}
