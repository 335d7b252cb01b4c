#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavras::test {

// Writes 32-bit float samples as a WAV file, to listen to what a synthesiser
// made. Channels are interleaved from equally long lists.
inline void writeFloatWav(std::filesystem::path const& path, double sampleRate, std::vector<std::vector<float>> const& channels)
{
    std::string bytes;
    auto put = [&bytes](std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    auto const channelCount = static_cast<std::uint32_t>(channels.size());
    std::size_t const frames = channels.empty() ? 0 : channels[0].size();
    auto const dataBytes = static_cast<std::uint32_t>(frames * channelCount * 4);
    auto const rate = static_cast<std::uint32_t>(sampleRate);
    bytes += "RIFF";
    put(4 + (8 + 18) + (8 + 4) + (8 + dataBytes), 4);
    bytes += "WAVEfmt ";
    put(18, 4);
    put(3, 2); // IEEE float
    put(channelCount, 2);
    put(rate, 4);
    put(rate * channelCount * 4, 4);
    put(channelCount * 4, 2);
    put(32, 2);
    put(0, 2); // no extension
    // Every format other than integer PCM carries its frame count.
    bytes += "fact";
    put(4, 4);
    put(frames, 4);
    bytes += "data";
    put(dataBytes, 4);
    for (std::size_t i = 0; i < frames; ++i) {
        for (auto const& channel : channels) {
            std::uint32_t bits = 0;
            static_assert(sizeof bits == sizeof(float));
            std::memcpy(&bits, &channel.at(i), sizeof bits);
            put(bits, 4);
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("Could not write " + path.string());
}

}
