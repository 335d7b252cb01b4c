/*
 * Checks the AIFF bytes made from float samples: header fields at fixed offsets, 16-bit sample
 * conversion and the 80-bit sample rate. The helpers read the bytes back as big-endian numbers,
 * independently of the writer. A last test writes a file and has ffprobe and ffmpeg read it, so it
 * needs both programs under /usr/bin.
 */
#include "TavraKit/Audio/WaveFile.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/Files.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;

namespace {

// Builds the value from the most significant byte down. The cast to unsigned char matters: where
// char is signed, a byte of 0x80 or more would otherwise be sign-extended and overwrite the higher
// bits.
std::uint32_t uint32At(std::string const& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::vector<std::int16_t> samplesOf(std::string const& bytes)
{
    std::vector<std::int16_t> samples;
    // Sample data begins at byte 54, after all headers. Testing at + 1 keeps a lone last byte from
    // being read as half a sample.
    for (std::size_t at = 54; at + 1 < bytes.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>((static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1])));
    return samples;
}

}

TEST(WaveFile, Layout)
{
    auto const empty = WaveFile::aiff({}, 44100, 2);
    ASSERT_EQ(empty.size(), 54u);
    EXPECT_EQ(empty.substr(0, 4), "FORM");
    // The FORM length leaves out its own 8-byte chunk header: 54 − 8 = 46.
    EXPECT_EQ(uint32At(empty, 4), 46u);
    EXPECT_EQ(empty.substr(8, 8), "AIFFCOMM");
    EXPECT_EQ(uint32At(empty, 16), 18u);
    EXPECT_EQ(uint32At(empty, 22), 0u);
    EXPECT_EQ(empty.substr(38, 4), "SSND");
    // Even without samples the SSND chunk counts 8 bytes, the offset and block size fields checked
    // next.
    EXPECT_EQ(uint32At(empty, 42), 8u);
    EXPECT_EQ(uint32At(empty, 46), 0u);
    EXPECT_EQ(uint32At(empty, 50), 0u);

    auto const five = WaveFile::aiff({ 0.1f, 0.2f, 0.3f, 0.4f, 0.5f }, 48000, 2);
    // Five samples in two channels make only two whole frames. The fifth sample is dropped,
    // leaving 4 × 2 = 8 bytes of data.
    EXPECT_EQ(five.size(), 54u + 8);
    EXPECT_EQ(uint32At(five, 4), 54u);
    EXPECT_EQ(five[20], 0);
    EXPECT_EQ(five[21], 2);
    EXPECT_EQ(uint32At(five, 22), 2u);
    EXPECT_EQ(five[27], 16);

    // Channel counts below 1 are written as mono, so all three samples become frames.
    for (int channels : { 0, -4, 1 }) {
        auto const mono = WaveFile::aiff({ 0.5f, 0.5f, 0.5f }, 8000, channels);
        EXPECT_EQ(mono[21], 1) << channels;
        EXPECT_EQ(uint32At(mono, 22), 3u) << channels;
    }

    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    // Samples are clamped to ±1 and scaled by 32767, so −32768 does not occur. 0.5 gives 16383.5,
    // which rounds away from zero to 16384. NaN and infinity become silence, not full scale.
    EXPECT_EQ(samplesOf(WaveFile::aiff({ 1.0f, 2.0f, -1.0f, -3.0f, 0.5f, nan, inf, -0.5f, 0.0f }, 8000, 1)),
        (std::vector<std::int16_t> { 32767, 32767, -32767, -32767, 16384, 0, 0, -16384, 0 }));
}

TEST(WaveFile, ExtendedRates)
{
    using Bytes = std::array<std::uint8_t, 10>;
    struct Case {
        double rate;
        Bytes bytes;
    };
    // The first two bytes hold the sign and an exponent biased by 16383, the rest a mantissa with
    // its leading 1 written out. 44100 lies between 2^15 and 2^16, so the exponent is 16383 + 15 =
    // 0x400E and the mantissa starts with 44100 itself, 0xAC44. Zero, negative zero and values
    // that are not finite give ten zero bytes.
    Case const cases[] = {
        { 44100, { 0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0 } },
        { 48000, { 0x40, 0x0E, 0xBB, 0x80, 0, 0, 0, 0, 0, 0 } },
        { 22050, { 0x40, 0x0D, 0xAC, 0x44, 0, 0, 0, 0, 0, 0 } },
        { 1, { 0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0 } },
        { -2.5, { 0xC0, 0x00, 0xA0, 0, 0, 0, 0, 0, 0, 0 } },
        { 0, {} },
        { -0.0, {} },
        { std::numeric_limits<double>::infinity(), {} },
        { std::numeric_limits<double>::quiet_NaN(), {} },
        { std::numeric_limits<double>::denorm_min(), { 0x3B, 0xCD, 0x80, 0, 0, 0, 0, 0, 0, 0 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(WaveFile::extended80(c.rate), c.bytes);
    }
    auto const file = WaveFile::aiff({}, 0, 1);
    EXPECT_EQ(file.substr(28, 10), std::string(10, '\0'));
}

TEST(WaveFile, DecodedByARealDecoder)
{
    test::TemporaryFolder folder;
    std::vector<float> samples;
    // Even indices go to the first channel and odd ones to the second, at different loudness, so
    // swapped or merged channels would show.
    for (int i = 0; i < 2 * 4410; ++i)
        samples.push_back(static_cast<float>(std::sin(i * 0.01) * (i % 2 ? 0.25 : 0.9)));
    auto const bytes = WaveFile::aiff(samples, 22050, 2);
    auto const path = folder.path() / "tone.aiff";
    platform::writeAtomically(path, bytes);

    auto const probe = platform::ChildProcess::run({ "/usr/bin/ffprobe", "-v", "error", "-show_entries", "stream=sample_rate,channels,codec_name",
                                                       "-of", "default=noprint_wrappers=1", path.string() },
        platform::ChildProcess::Output::read);
    EXPECT_EQ(probe.output, "codec_name=pcm_s16be\nsample_rate=22050\nchannels=2\n");

    auto const raw = folder.path() / "raw.s16be";
    // An assertion and not an expectation, because the line after it dereferences the file that
    // ffmpeg has to have written. No resampling is involved, so the decoded bytes must equal
    // everything past the 54-byte header.
    ASSERT_EQ(platform::ChildProcess::run({ "/usr/bin/ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", path.string(), "-f", "s16be",
                                              "-acodec", "pcm_s16be", raw.string() })
                  .status,
        0);
    EXPECT_EQ(*platform::readFile(raw), bytes.substr(54));
}
