#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// Reads the reason that comes with a request to quit.
namespace tavras::QuitReason {

inline constexpr std::string_view loginWindow = "com.apple.loginwindow";
inline constexpr std::string_view privacySettings = "com.apple.settings.PrivacySecurity.extension";

// Log out, restart and shut down.
std::set<std::uint32_t> const& sessionEnding();

// The first four UTF-8 bytes, most significant first; fewer bytes give fewer.
std::uint32_t fourCharCode(std::string_view text);
// Always four bytes, zero bytes included, invalid UTF-8 repaired.
std::string text(std::uint32_t code);

bool endsSession(std::optional<std::uint32_t> reason, std::optional<std::string_view> askedBy);
bool meansToReopen(std::optional<std::string_view> askedBy);

}
