// Draws the window tools' geometry to PNGs under the build folder, to be
// looked at after changing it (build/window-tools/):
// snap-frames.png holds the seventeen snap frames, in table order, on a
// landscape visible frame (top two rows) and a portrait one (bottom two
// rows); the visible frame is dark, the snap frame blue with a white edge,
// and the window that the size-keeping positions keep is outlined orange.
// slice-hit-map.png colours every point of a wheel by `slice` for 1 to 8
// slices: slice 0 red straight up, then clockwise through the hues; the
// dead zone is black and slice centres carry a white dot.
#include "TavraKit/Tools/WheelGeometry.hpp"
#include "TavraKit/Tools/WindowSnap.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/ImageSource.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <filesystem>
#include <fstream>

using namespace tavras;

namespace {

void writePNG(platform::Image const& image, std::string const& name)
{
    auto const folder = std::filesystem::path(TAVRAS_BUILD_DIR) / "window-tools";
    std::filesystem::create_directories(folder);
    auto encoded = platform::encodePNG(image);
    ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
    std::ofstream(folder / (name + ".png"), std::ios::binary) << std::get<std::string>(encoded);
}

platform::Rect rect(ScreenRect const& r, double scale, double x, double y)
{
    return { x + r.minX * scale, y + r.minY * scale, r.width * scale, r.height * scale };
}

// Hue to an opaque colour, 0 red, 1/3 green, 2/3 blue.
std::array<double, 3> hue(double h)
{
    auto channel = [h](double offset) {
        double const k = std::fmod(h * 6 + offset, 6.0);
        return 1 - std::max(0.0, std::min({ k, 4 - k, 1.0 }));
    };
    return { channel(5), channel(3), channel(1) };
}

}

TEST(WindowToolPictures, SnapFrames)
{
    struct Display {
        ScreenRect visible;
        ScreenRect window;
        double scale;
    };
    Display const displays[] { { { 0, 0, 1440, 875 }, { 100, 100, 800, 600 }, 0.125 }, { { 0, 0, 1080, 1920 }, { 100, 100, 900, 700 }, 0.0625 } };
    int const columns = 9;
    double const cellW = 200, cellH = 140;
    auto context = platform::DrawingContext::bitmap(static_cast<int>(columns * cellW), static_cast<int>(4 * cellH), true);
    ASSERT_TRUE(context);
    context->setFillColor({ 0.2, 0.2, 0.22, 1 });
    context->fill(platform::Rect { 0, 0, columns * cellW, 4 * cellH });
    auto const positions = platform::allCases<SnapPosition>();
    for (std::size_t d = 0; d < 2; ++d) {
        auto const& display = displays[d];
        for (std::size_t i = 0; i < positions.size(); ++i) {
            auto const row = static_cast<double>(d * 2 + i / columns);
            double const x = static_cast<double>(i % columns) * cellW + 10;
            // Row 0 at the top of the picture, with y up.
            double const y = (3 - row) * cellH + 10;
            context->setFillColor({ 0.05, 0.05, 0.07, 1 });
            context->fill(rect(display.visible, display.scale, x, y));
            auto const frame = WindowSnap::frame(positions[i], display.window, display.visible);
            context->setFillColor({ 0.15, 0.45, 0.95, 0.9 });
            context->fill(rect(frame, display.scale, x, y));
            context->setStrokeColor({ 1, 1, 1, 1 });
            context->setLineWidth(1);
            context->stroke(platform::Path::rect(rect(frame, display.scale, x, y)));
            if (positions[i] == SnapPosition::centre || movesBetweenDisplays(positions[i])) {
                context->setStrokeColor({ 1, 0.6, 0.1, 1 });
                context->stroke(platform::Path::rect(rect(display.window, display.scale, x, y)));
            }
        }
    }
    writePNG(*context->makeImage(), "snap-frames");
}

TEST(WindowToolPictures, SliceHitMap)
{
    int const tile = 200;
    int const width = tile * 4, height = tile * 2;
    double const deadZone = 24;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width * height * 4), 255);
    for (int count = 1; count <= 8; ++count) {
        int const originX = ((count - 1) % 4) * tile;
        int const originY = ((count - 1) / 4) * tile;
        double const cx = tile / 2.0, cy = tile / 2.0;
        for (int py = 0; py < tile; ++py) {
            for (int px = 0; px < tile; ++px) {
                // Rows run downwards; offsets have y up.
                double const dx = px + 0.5 - cx, dy = cy - (py + 0.5);
                auto const slice = WheelGeometry::clickedSlice(dx, dy, count, deadZone, 90);
                std::array<double, 3> colour { 0, 0, 0 };
                if (slice)
                    colour = hue(static_cast<double>(*slice) / count);
                else if (std::sqrt(dx * dx + dy * dy) > deadZone)
                    colour = { 0.15, 0.15, 0.15 };
                for (int k = 1; k < count + 1 && slice; ++k) {
                    auto const centre = WheelGeometry::point(k - 1, count, 60);
                    if (std::hypot(dx - centre.dx, dy - centre.dy) < 3)
                        colour = { 1, 1, 1 };
                }
                auto* pixel = &bytes[static_cast<std::size_t>(((originY + py) * width + originX + px) * 4)];
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<std::uint8_t>(std::lround(colour[static_cast<std::size_t>(c)] * 255));
            }
        }
    }
    // Every ring point beyond the dead zone belongs to exactly one slice, and
    // walking round a ring meets the slices in order: no gaps, no jumps back.
    for (int count = 1; count <= 8; ++count) {
        SCOPED_TRACE(count);
        int changes = 0;
        std::optional<int> previous;
        for (int step = 0; step <= 3600; ++step) {
            double const a = step * std::numbers::pi / 1800;
            auto const slice = WheelGeometry::slice(50 * std::sin(a), 50 * std::cos(a), count, deadZone);
            ASSERT_TRUE(slice);
            if (previous && *slice != *previous) {
                EXPECT_EQ(*slice, (*previous + 1) % count);
                ++changes;
            }
            previous = slice;
        }
        EXPECT_EQ(changes, count == 1 ? 0 : count);
    }
    writePNG(*platform::imageFromPremultipliedRGBA(width, height, std::move(bytes)), "slice-hit-map");
}
