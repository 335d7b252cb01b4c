#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavras::platform {

// Standard alphabet, padded, no line breaks.
std::string base64Encoded(std::string_view bytes);
// Strict: only the standard alphabet with correct padding; nothing otherwise.
std::optional<std::string> base64Decoded(std::string_view text);

}
