#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavras::AppIconResources {

// The files of a bundle's resources folder that hold its icon, from the
// Info.plist's "CFBundleIconName" and "CFBundleIconFile". An icon file
// that could reach outside the folder is left out.
std::vector<std::string> files(std::optional<std::string> const& iconName, std::optional<std::string> const& iconFile);

}
