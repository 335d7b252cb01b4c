#pragma once

#include "Platform/OptionSet.hpp"

#include <cstdint>
#include <string>

namespace tavras::platform {

// The units a byte count may be written in.
struct ByteUnits : OptionSet<ByteUnits, std::uint8_t> {
    using OptionSet::OptionSet;
    static ByteUnits const bytes;
    static ByteUnits const kilobytes;
    static ByteUnits const megabytes;
    static ByteUnits const gigabytes;
    static ByteUnits const terabytes;
    static ByteUnits const petabytes;
};

inline constexpr ByteUnits ByteUnits::bytes { 1 << 0 };
inline constexpr ByteUnits ByteUnits::kilobytes { 1 << 1 };
inline constexpr ByteUnits ByteUnits::megabytes { 1 << 2 };
inline constexpr ByteUnits ByteUnits::gigabytes { 1 << 3 };
inline constexpr ByteUnits ByteUnits::terabytes { 1 << 4 };
inline constexpr ByteUnits ByteUnits::petabytes { 1 << 5 };

// A byte count in the file style: decimal units (1 KB is 1000 bytes), the
// largest allowed unit the count reaches (else the smallest allowed), with
// no decimals in bytes and KB, one in MB and two from GB up, trailing zeros
// dropped, halves rounded away from zero and "," between thousands. A count
// that would round up to 1000 of a unit moves to the next allowed unit; a
// count that is not zero never reads as 0; zero reads "Zero" and the unit.
// An empty set of units allows all of them.
std::string byteCountText(std::int64_t count, ByteUnits allowed);
// A number's digits before its point with "," between thousands: "1,048,576".
std::string groupedThousands(std::string const& number);

}
