#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavras {

// Sound as the bytes of an uncompressed 16-bit big-endian AIFF file: the
// FORM container with one COMM and one SSND chunk, nothing else.
namespace WaveFile {

// Samples interleaved by channel in -1...1; a channel count below 2 is 1;
// an incomplete last frame is left out. Throws std::length_error for sound
// the file's 16- and 32-bit header fields cannot describe.
std::string aiff(std::vector<float> const& samples, double sampleRate, int channels);
// The 80-bit IEEE 754 extended form, big-endian; zero and non-finite values give zero bytes.
std::array<std::uint8_t, 10> extended80(double value);

}

}
