#pragma once

#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tavras::test {

// Compares a frame with Tests/Platform/Fixtures/Golden/<name>.png: pixels
// whose channels differ by more than `channelTolerance` are counted, and more
// than `allowedPixels` of them fail the test, which then writes the frame it
// got beside the temporary folder for a look. TAVRAS_UPDATE_GOLDEN=1 writes
// the stored picture instead.
inline void expectMatchesGolden(platform::ImageHandle const& frame, std::string const& name, int channelTolerance = 3, int allowedPixels = 0)
{
    namespace fs = std::filesystem;
    ASSERT_TRUE(frame);
    auto const stored = fs::path(TAVRAS_SOURCE_DIR) / "Tests/Platform/Fixtures/Golden" / (name + ".png");
    auto encoded = platform::encodePNG(*frame);
    ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
    if (char const* update = std::getenv("TAVRAS_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        platform::writeAtomically(stored, std::get<std::string>(encoded));
        return;
    }
    auto source = platform::ImageSource::fromFile(stored);
    ASSERT_TRUE(std::holds_alternative<platform::ImageSource>(source)) << "no golden picture " << stored;
    auto decoded = std::get<platform::ImageSource>(source).image(0);
    ASSERT_TRUE(std::holds_alternative<platform::ImageHandle>(decoded));
    auto const& golden = *std::get<platform::ImageHandle>(decoded);
    int differing = 0;
    if (golden.width != frame->width || golden.height != frame->height) {
        differing = frame->width * frame->height;
    } else {
        for (std::size_t i = 0; i < golden.bytes.size(); i += 4) {
            for (std::size_t c = 0; c < 4; ++c) {
                if (std::abs(int { golden.bytes[i + c] } - int { frame->bytes[i + c] }) > channelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    if (differing > allowedPixels) {
        auto const actual = fs::temp_directory_path() / "tavras-golden-actual" / (name + ".png");
        fs::create_directories(actual.parent_path());
        platform::writeAtomically(actual, std::get<std::string>(encoded));
        ADD_FAILURE() << name << ": " << differing << " pixels differ (" << allowedPixels << " allowed); got " << actual;
    }
}

}
