/*
 * Turns float samples into the bytes of a sound file held in a string. aiff first settles the
 * frame count and checks that the sizes fit, then writes the header fields in their fixed order
 * and the samples after them. Numbers are written byte by byte from the top, so the result does
 * not depend on the byte order of the machine.
 */
#include "TavraKit/Audio/WaveFile.hpp"

#include <bit>
#include <cmath>
#include <limits>

namespace tavras {

namespace {

void appendUInt32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void appendUInt16(std::string& out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
}

std::int16_t sample16(float s)
{
    // lround has no defined result for NaN or infinity, so these become silence.
    if (!std::isfinite(s))
        return 0;
    // The floor is -32767, not -32768, which keeps the scale the same on both sides of zero.
    if (s <= -1.0f)
        return -32767;
    return static_cast<std::int16_t>(std::lround(std::min(s, 1.0f) * 32767.0f));
}

}

std::array<std::uint8_t, 10> WaveFile::extended80(double value)
{
    std::array<std::uint8_t, 10> bytes {};
    if (value == 0 || !std::isfinite(value))
        return bytes;
    int exponent = 0;
    // frexp gives 0.5 <= m < 1; the extended form wants 1 <= m < 2.
    double const mantissa = std::frexp(std::fabs(value), &exponent);
    exponent -= 1;
    // The significand with its integer bit, exact for subnormal values too.
    auto const significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
    // The exponent is stored with a bias of 16383. For 44100 it is 15, so the head is 0x400E and
    // the significand starts with 0xAC44.
    std::uint16_t const head = static_cast<std::uint16_t>((value < 0 ? 0x8000 : 0) | ((exponent + 16383) & 0x7FFF));
    bytes[0] = static_cast<std::uint8_t>(head >> 8);
    bytes[1] = static_cast<std::uint8_t>(head & 0xFF);
    for (int i = 0; i < 8; ++i)
        bytes[2 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (56 - 8 * i));
    return bytes;
}

std::string WaveFile::aiff(std::vector<float> const& samples, double sampleRate, int channels)
{
    std::uint64_t const c = channels < 2 ? 1 : static_cast<std::uint64_t>(channels);
    std::uint64_t const frames = samples.size() / c;
    std::uint64_t const count = frames * c;
    std::uint64_t const dataSize = 2 * count;
    // The 46 bytes are the form type (4), the COMM chunk (8 + 18) and the SSND chunk's header and
    // two leading fields (8 + 8). The FORM size leaves out its own 8-byte header, hence 54 in the
    // reserve below.
    if (c > 0xFFFF || frames > 0xFFFFFFFFu || dataSize + 46 > 0xFFFFFFFFu)
        throw std::length_error("The sound is too long for an AIFF file.");

    std::string out;
    out.reserve(static_cast<std::size_t>(54 + dataSize));
    out += "FORM";
    appendUInt32(out, static_cast<std::uint32_t>(dataSize + 46));
    out += "AIFFCOMM";
    appendUInt32(out, 18);
    appendUInt16(out, static_cast<std::uint16_t>(c));
    appendUInt32(out, static_cast<std::uint32_t>(frames));
    appendUInt16(out, 16);
    for (auto const byte : extended80(sampleRate))
        out.push_back(static_cast<char>(byte));
    out += "SSND";
    // The extra 8 bytes are the offset and block size fields that follow. Two bytes a sample keep
    // the chunk length even, so no padding byte is needed.
    appendUInt32(out, static_cast<std::uint32_t>(dataSize + 8));
    appendUInt32(out, 0);
    appendUInt32(out, 0);

    std::string data(static_cast<std::size_t>(dataSize), '\0');
    for (std::size_t i = 0; i < count; ++i) {
        // The unsigned cast keeps the two's complement bits: -1 becomes 0xFFFF.
        auto const value = static_cast<std::uint16_t>(sample16(samples[i]));
        data[2 * i] = static_cast<char>(value >> 8);
        data[2 * i + 1] = static_cast<char>(value & 0xFF);
    }
    out += data;
    return out;
}

}
