#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavras::SupportFolder {

inline constexpr std::string_view release = "Tavras";
inline constexpr std::string_view dev = "Tavras Dev";

std::string_view name(std::optional<std::string_view> bundleID);
// For the running process, whose bundle identifier comes from the
// TAVRAS_BUNDLE_ID environment variable (there is no app bundle here).
std::string_view name();

}
