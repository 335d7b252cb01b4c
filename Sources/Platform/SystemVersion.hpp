#pragma once

#include <optional>
#include <string_view>

namespace tavras::platform {

// The running system's version, as the product sees it. Here it is a
// setting: $TAVRAS_SYSTEM_MAJOR_VERSION, read once per process.
namespace SystemVersion {

// The earliest system the product runs on.
inline constexpr int earliestMajor = 26;

// The major version a setting's text names: a whole number from 1 up,
// surrounding white space allowed; anything else (or no text) gives the
// earliest supported version.
int majorVersion(std::optional<std::string_view> setting);

// Read on first use and kept for the life of the process.
int majorVersion();

}

}
