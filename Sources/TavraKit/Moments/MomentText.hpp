#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavras::MomentText {

// A file size in KB, MB or GB; counts past the largest signed 64-bit value
// count as that value.
std::string bytes(std::uint64_t count);
// At most `limit` characters: a longer text keeps limit − 1 (at least 1),
// trimmed of spaces and tabs, and ends in "…".
std::string shortened(std::string_view text, int limit);
// "4:05", "1:02:05"; negative seconds count as 0.
std::string clock(std::int64_t seconds);
// "1 file", "12 files".
std::string files(std::int64_t count);
// "1 minute", "2 minutes".
std::string minutes(std::int64_t count);

}
