#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavras::platform {

// AES-256-GCM with no additional data, in the combined layout: a 12-byte
// nonce, the ciphertext, then the 16-byte tag.
namespace Seal {

inline constexpr std::size_t keySize = 32;
inline constexpr std::size_t nonceSize = 12;
inline constexpr std::size_t tagSize = 16;

// From the system's secure random source; nothing when it fails.
std::optional<std::string> randomBytes(std::size_t count);
// With a fresh random nonce; nothing for a key that is not 32 bytes or when
// the cipher fails.
std::optional<std::string> seal(std::string_view key, std::string_view plaintext);
// Nothing unless the tag proves the blob was sealed with this key unchanged.
std::optional<std::string> open(std::string_view key, std::string_view blob);

}

}
