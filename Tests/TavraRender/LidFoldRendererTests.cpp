/*
 * Tests drawing a picture on a lid that folds shut, on a real GPU device. The fixture uploads an
 * image as a texture, draws it with one fold into a target of the same size and reads the pixels
 * back, so the checks work on plain bytes. The renderer keeps state between the draws of a test:
 * its look, and a mip-mapped copy of the last picture, which the isNew flag tells it to refresh.
 * Below the working angle of 80 the picture frosts, darkens and tilts, until it is black at the
 * fade angle of 18.
 */
#include "TavraRender/LidFoldRenderer.hpp"

#include "Platform/Gpu/GpuDevice.hpp"
#include "Platform/ImageSource.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace tavras;
using platform::GpuDevice;
using platform::GpuPixelFormat;
using platform::GpuRenderTarget;
using platform::GpuTexture;
using platform::Image;
using platform::ImageHandle;

namespace {

// A fold whose lid stands at `angle` below the usual working angle of 80.
LidFold lidAt(double angle)
{
    // The third field says how far the lid is below the working angle: lidAt(45) stores 35, and
    // the renderer gets back 80 − 35 = 45.
    return { 0.5, 1, 80 - angle, 80 };
}

// Fine black and white checks under a colour ramp: frost shows as lost
// contrast, shade as a lower mean.
ImageHandle checks(int width, int height, int cell = 2)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool on = ((x / cell) + (y / cell)) % 2 == 0;
            auto level = static_cast<std::uint8_t>(on ? 230 : 25);
            // Only blue carries the ramp, so statistics on red depend on the checks alone. Its
            // highest value stays below 115 + 100 = 215, which fits a byte.
            bytes.insert(bytes.end(), { level, level, static_cast<std::uint8_t>(level / 2 + 100 * y / height), 255 });
        }
    return Image::make(width, height, std::move(bytes));
}

ImageHandle plain(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(), { r, g, b, 255 });
    return Image::make(width, height, std::move(bytes));
}

struct BandStats {
    double mean = 0;
    double contrast = 0;
};

// The mean of the red channel over rows [top, bottom) and its standard deviation.
BandStats band(Image const& image, int top, int bottom)
{
    double sum = 0;
    double squares = 0;
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x) {
            double value = image.pixel(x, y)[0];
            sum += value;
            squares += value * value;
            ++n;
        }
    double mean = sum / n;
    // Rounding can bring the variance of an even band slightly below zero, and the root of that
    // would be NaN. The range must hold at least one row, since n divides both sums.
    return { mean, std::sqrt(std::max(squares / n - mean * mean, 0.0)) };
}

int largestDifference(Image const& a, Image const& b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.bytes.size(); ++i)
        largest = std::max(largest, std::abs(int(a.bytes[i]) - int(b.bytes[i])));
    return largest;
}

class LidFoldRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            device = GpuDevice::systemDefault();
        } catch (platform::GpuError const& error) {
            // A fatal failure in SetUp keeps the test body from running, so no test meets an empty
            // renderer.
            FAIL() << "The fold renderer needs an EGL device (Mesa's software rasteriser will do): " << error.what();
        }
        renderer = std::make_unique<LidFoldRenderer>(device);
    }

    std::shared_ptr<GpuTexture const> upload(ImageHandle const& image, int mipLevels = 1)
    {
        auto texture = GpuTexture::fromImage(device, *image, mipLevels);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value, which a
        // function with a result cannot do.
        EXPECT_TRUE(texture);
        return texture;
    }

    Image draw(std::shared_ptr<GpuTexture const> const& source, LidFold const& fold, bool isNew = true)
    {
        auto target = GpuRenderTarget::make(device, LidFoldRenderer::pixelFormat, source->width(), source->height());
        EXPECT_TRUE(target);
        renderer->encode(*target, source, fold, isNew);
        return *target->readImage();
    }

    std::shared_ptr<GpuDevice> device;
    std::unique_ptr<LidFoldRenderer> renderer;
};

}

TEST(LidFoldRendererUniforms, FromLookFoldAndPictureSize)
{
    double const infinity = std::numeric_limits<double>::infinity();
    struct Case {
        char const* name;
        LidFoldLook look;
        LidFold fold;
        int width, height;
        LidFoldRenderer::Uniforms expected;
    };
    // The expected values are the lid angle, the working angle, three strengths of the look, the
    // fade angle, the aspect ratio and a zero. The validated look comes out clamped: 40 becomes
    // 28, 2 becomes 1 and −1 becomes 0. In the raised case 18 plus a span of 12 gives 30, while
    // the lid angle still comes from the given 20: 20 − 5 = 15.
    for (auto const& c : std::vector<Case> {
             { "defaults", {}, { 0.5, 1, 30, 80 }, 1600, 1000, { 50, 80, 0.8f, 0.55f, 0.35f, 18, 1.6f, 0 } },
             { "validated look", { 40, 2, -1, 0.5 }, { 0.5, 1, 10, 80 }, 10, 5, { 70, 80, 1, 0, 0.5f, 28, 2, 0 } },
             { "working angle raised to fade plus span", {}, { 0.5, 1, 5, 20 }, 4, 4, { 15, 30, 0.8f, 0.55f, 0.35f, 18, 1, 0 } },
             { "non-finite working angle draws at 80", {}, { 0, 0, 0, infinity }, 4, 4, { static_cast<float>(infinity), 80, 0.8f, 0.55f, 0.35f, 18, 1, 0 } },
             { "height 1 gives the width", {}, LidFold::clear, 7, 1, { 80, 80, 0.8f, 0.55f, 0.35f, 18, 7, 0 } },
             { "height 0 the same", {}, LidFold::clear, 7, 0, { 80, 80, 0.8f, 0.55f, 0.35f, 18, 7, 0 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LidFoldRenderer::uniforms(c.look, c.fold, c.width, c.height), c.expected);
    }
}

TEST_F(LidFoldRendererTest, AtOrAboveTheWorkingAngleThePictureIsUnchanged)
{
    auto image = checks(96, 60);
    auto source = upload(image);
    for (double angle : { 80.0, 95.0 }) {
        SCOPED_TRACE(angle);
        EXPECT_LE(largestDifference(draw(source, lidAt(angle)), *image), 1);
    }
    EXPECT_LE(largestDifference(draw(source, LidFold::clear), *image), 1);
}

TEST_F(LidFoldRendererTest, AtAndBelowTheFadeAngleAllIsBlack)
{
    auto source = upload(checks(96, 60));
    for (double angle : { 18.0, 10.0, 0.0, -20.0 }) {
        SCOPED_TRACE(angle);
        auto frame = draw(source, lidAt(angle));
        EXPECT_EQ(*frame.pixel(0, 0), 0);
        EXPECT_EQ(band(frame, 0, frame.height).mean, 0);
        EXPECT_EQ(band(frame, 0, frame.height).contrast, 0);
        EXPECT_EQ(frame.pixel(40, 30)[3], 255);
    }
    // Halfway through the fade span, half the brightness.
    renderer->look.perspective = 0;
    // With the effects of the look off, only the fade is left: (24 − 18) / 12 = 0.5, and 200 × 0.5
    // = 100.
    renderer->look.frost = 0;
    renderer->look.shade = 0;
    auto grey = plain(32, 20, 200, 200, 200);
    auto mid = draw(upload(grey), lidAt(24));
    EXPECT_NEAR(band(mid, 0, mid.height).mean, 100, 1.5);
}

TEST_F(LidFoldRendererTest, BetweenItFrostsAndDarkensTowardsTheTop)
{
    // Without perspective the rows stay in place, so a band can be compared with the same rows of
    // the source.
    renderer->look.perspective = 0;
    auto image = checks(160, 100);
    auto source = upload(image);
    auto const original = band(*image, 0, 100);
    auto frame = draw(source, lidAt(45));
    auto top = band(frame, 0, 20);
    auto bottom = band(frame, 80, 100);
    EXPECT_LT(top.contrast, bottom.contrast) << "the frost radius grows towards the top";
    EXPECT_LT(top.contrast, 0.5 * original.contrast);
    EXPECT_LT(top.mean, bottom.mean) << "the shade grows towards the top";

    auto earlier = draw(source, lidAt(70));
    EXPECT_GT(band(earlier, 0, 20).contrast, 2 * top.contrast) << "less closed, less frost";

    // Frost alone and shade alone each do their part.
    renderer->look.shade = 0;
    auto frostOnly = draw(source, lidAt(45));
    // Bright content glows through: haze² × 0.6 × frost, with a faint blue tint on top.
    double const haze = band(*image, 80, 100).mean / 255;
    // How far the lid has closed between 80 and the fade angle: (80 − 45) / (80 − 18). The checks
    // average 127.5, so haze is 0.5, glowing is 0.5 + 0.25 × 0.6 × 0.55 = 0.5825, and the tint
    // lifts the expected value to about 0.5836.
    double const progress = 35.0 / 62;
    double const glowing = haze + haze * haze * 0.6 * 0.55;
    EXPECT_NEAR(band(frostOnly, 80, 100).mean / 255, glowing + (0.64 - glowing) * 0.55 * progress * 0.06, 0.01);
    renderer->look.frost = 0;
    renderer->look.shade = 1;
    auto shadeOnly = draw(source, lidAt(45));
    // Multiplying by a factor scales mean and deviation alike, so both ratios agree; a blur would
    // lower the contrast ratio alone.
    EXPECT_NEAR(band(shadeOnly, 80, 100).contrast / band(*image, 80, 100).contrast, band(shadeOnly, 80, 100).mean / band(*image, 80, 100).mean, 0.05)
        << "shade scales without blurring";
}

TEST_F(LidFoldRendererTest, ReprojectionKeepsTheHingeRowAndShowsDarkGlassPastTheEdge)
{
    renderer->look.frost = 0;
    renderer->look.shade = 0;
    renderer->look.perspective = 1;
    auto image = plain(160, 100, 240, 240, 240);
    // At 35 the lid is still above the fade span, which ends at 30, and frost and shade are off. A
    // dark pixel can therefore only be the glass.
    auto frame = draw(upload(image), lidAt(35));
    // The top of a closing panel lies in line with rows past the hinge: glass.
    auto top = frame.pixel(80, 0);
    EXPECT_LT(top[0], 40);
    EXPECT_GT(top[2], top[0]) << "the glass is bluish";
    // The hinge row still shows the picture.
    EXPECT_GT(frame.pixel(80, 99)[0], 180);
}

TEST_F(LidFoldRendererTest, KeepsItsMipCopyUntilThePictureIsNew)
{
    auto red = upload(plain(40, 30, 220, 10, 10));
    auto blue = upload(plain(40, 30, 10, 10, 220));
    EXPECT_FALSE(renderer->takeLastPicture()) << "nothing drawn yet";

    EXPECT_GT(draw(red, LidFold::clear).pixel(5, 5)[0], 200);
    // Blue is handed in but declared unchanged, so red must still appear: the flag decides, not
    // which texture is passed.
    auto stale = draw(blue, LidFold::clear, false);
    EXPECT_GT(stale.pixel(5, 5)[0], 200) << "an unchanged picture is drawn from the copy, without a new blit";
    auto fresh = draw(blue, LidFold::clear, true);
    EXPECT_GT(fresh.pixel(5, 5)[2], 200);

    // Taking hands the copy over and empties the renderer, which is why the second call below
    // gives nothing.
    auto last = renderer->takeLastPicture();
    ASSERT_TRUE(last);
    EXPECT_NE(last, blue);
    EXPECT_EQ(last->mipLevels(), GpuTexture::fullChainLevels(40, 30));
    // Level 3 of a 40 × 30 picture is 5 × 3 pixels; blue there shows that the lower levels were
    // filled from the new picture.
    EXPECT_GT(last->readImage(3)->pixel(0, 0)[2], 200) << "the chain is generated";
    EXPECT_FALSE(renderer->takeLastPicture());

    // After taking, the copy is gone: an unchanged flag still copies the source.
    EXPECT_GT(draw(red, LidFold::clear, false).pixel(5, 5)[0], 200);
    renderer->releasePicture();
    EXPECT_FALSE(renderer->takeLastPicture());
}

TEST_F(LidFoldRendererTest, ASourceWithItsOwnMipLevelsIsDrawnDirectly)
{
    auto red = upload(plain(40, 30, 220, 10, 10));
    draw(red, LidFold::clear);
    auto chained = GpuTexture::fromImage(device, *plain(40, 30, 10, 220, 10), 2);
    ASSERT_TRUE(chained);
    EXPECT_GT(draw(chained, LidFold::clear).pixel(5, 5)[1], 200);
    // A source with its own levels needs no copy, so the renderer holds on to that very texture in
    // place of the red copy.
    EXPECT_EQ(renderer->takeLastPicture(), chained);
}

TEST_F(LidFoldRendererTest, ATargetOfAnotherFormatHasNoRenderEncoder)
{
    auto source = upload(plain(8, 8, 1, 2, 3));
    auto target = GpuRenderTarget::make(device, GpuPixelFormat::srgba8, 8, 8);
    ASSERT_TRUE(target);
    try {
        renderer->encode(*target, source, LidFold::clear, true);
        FAIL() << "drew into a target of another format";
    } catch (LidFoldError const& error) {
        EXPECT_EQ(std::string(error.what()), "Metal render encoder unavailable");
        EXPECT_EQ(error, LidFoldError::unavailable("render encoder"));
    }
    auto last = renderer->takeLastPicture();
    ASSERT_TRUE(last) << "the picture was prepared before the pass failed";
    // The source has a single level, so what is kept is the renderer's own copy.
    EXPECT_NE(last, source);
}

// Writes the fold of a scene picture at falling lid angles side by side.
TEST_F(LidFoldRendererTest, WritesAFoldSequence)
{
    auto decoded = platform::ImageSource::fromFile(std::filesystem::path(TAVRAS_SOURCE_DIR) / "Resources" / "PixelScenes" / "castle-hill.png");
    ASSERT_TRUE(std::holds_alternative<platform::ImageSource>(decoded));
    auto picture = std::get<ImageHandle>(std::get<platform::ImageSource>(decoded).image(0));
    auto source = upload(picture);
    std::vector<double> const angles { 80, 72, 64, 56, 48, 40, 32, 24, 18 };
    int const width = picture->width;
    int const height = picture->height;
    int const columns = 3;
    // Nine angles fill 3 × 3 cells. The division drops a remainder, so the number of angles must
    // stay a multiple of columns, or the copies below would leave the sheet.
    int const rows = static_cast<int>(angles.size()) / columns;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * columns * height * rows * 4);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        // Only the first frame makes the copy; the later ones reuse it, as the picture stays the
        // same.
        auto frame = draw(source, LidFold::at(angles[i], 110), i == 0);
        // Cell 5, for instance, is column 2 of row 1, so left is 2 × width and top is height.
        auto left = static_cast<std::size_t>(i % columns) * width;
        auto top = static_cast<std::size_t>(i / columns) * height;
        for (int y = 0; y < height; ++y)
            std::copy_n(frame.pixel(0, y), width * 4, sheet.data() + (((top + y) * width * columns + left) * 4));
    }
    auto png = platform::encodePNG(*Image::make(width * columns, height * rows, std::move(sheet)));
    ASSERT_TRUE(std::holds_alternative<std::string>(png));
    std::ofstream(std::filesystem::path(TAVRAS_BUILD_DIR) / "lid-fold.png", std::ios::binary) << std::get<std::string>(png);
}
