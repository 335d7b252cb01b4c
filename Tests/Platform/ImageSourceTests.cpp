#include "Platform/ImageSource.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

using namespace tavras::platform;
namespace fs = std::filesystem;

namespace {

fs::path fixture(std::string const& name) { return fs::path(TAVRAS_SOURCE_DIR) / "Tests/Platform/Fixtures/Images" / name; }

std::string bytesOf(fs::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

ImageSource open(std::string const& name)
{
    auto result = ImageSource::fromFile(fixture(name));
    if (auto* error = std::get_if<ImageError>(&result))
        ADD_FAILURE() << name << ": " << error->message;
    return std::get<ImageSource>(std::move(result));
}

ImageHandle decoded(ImageResult const& result)
{
    if (auto* error = std::get_if<ImageError>(&result)) {
        ADD_FAILURE() << error->message;
        return nullptr;
    }
    return std::get<ImageHandle>(result);
}

std::array<int, 4> at(ImageHandle const& image, int x, int y)
{
    auto const* p = image->pixel(x, y);
    return { p[0], p[1], p[2], p[3] };
}

ImageError::Kind failure(ImageResult const& result)
{
    if (auto* error = std::get_if<ImageError>(&result))
        return error->kind;
    ADD_FAILURE() << "decoded where an error was expected";
    return ImageError::Kind::io;
}

// A PNG whose header promises the given size and whose data is nothing.
std::string pngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (auto v : { width, height })
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<char>((v >> shift) & 0xff));
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    png += std::string("\0\0\0\0IDAT\0\0\0\0", 12);
    return png;
}

}

TEST(ImageSource, StillPNGIsPremultipliedRGBATopRowFirst)
{
    auto source = open("still.png");
    EXPECT_EQ(source.format(), ImageFormat::png);
    ASSERT_EQ(source.count(), 1u);
    auto properties = source.properties(0);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->pixelWidth, 6);
    EXPECT_EQ(properties->pixelHeight, 4);
    EXPECT_FALSE(properties->apngDelayTime);
    auto image = decoded(source.image(0));
    ASSERT_TRUE(image);
    EXPECT_EQ(at(image, 0, 0), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(image, 3, 0), (std::array { 0, 0, 0, 0 }));
    EXPECT_EQ(at(image, 4, 0), (std::array { 128, 128, 128, 128 }));
    EXPECT_EQ(at(image, 5, 3), (std::array { 0, 0, 0, 0 }));
    EXPECT_EQ(failure(source.image(1)), ImageError::Kind::noSuchImage);
    EXPECT_FALSE(source.properties(1));
}

TEST(ImageSource, AnimatedPNGFramesComposeWithTheirBlendAndDelays)
{
    auto source = open("animated.png");
    ASSERT_EQ(source.count(), 3u);
    struct Case {
        double unclamped, clamped;
    };
    Case const cases[] = { { 0.1, 0.1 }, { 0, 0.1 }, { 0.05, 0.05 } };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto p = source.properties(i);
        ASSERT_TRUE(p);
        EXPECT_DOUBLE_EQ(p->apngUnclampedDelayTime.value_or(-1), cases[i].unclamped);
        EXPECT_DOUBLE_EQ(p->apngDelayTime.value_or(-1), cases[i].clamped);
        EXPECT_FALSE(p->gifDelayTime);
    }
    // Asked out of order: the canvas is rebuilt from the first frame.
    auto third = decoded(source.image(2));
    auto second = decoded(source.image(1));
    ASSERT_TRUE(third && second);
    EXPECT_EQ(at(second, 0, 0), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(second, 1, 1), (std::array { 0, 255, 0, 255 }));
    EXPECT_EQ(at(second, 2, 1), (std::array { 255, 0, 0, 255 })); // a clear pixel blended over
    EXPECT_EQ(at(third, 0, 0), (std::array { 0, 0, 255, 255 }));
    EXPECT_EQ(at(third, 1, 0), (std::array { 0, 0, 0, 0 })); // replaced, not blended
    EXPECT_EQ(at(third, 2, 2), (std::array { 0, 255, 0, 255 }));
}

TEST(ImageSource, GIFFramesCountDelaysAndTransparency)
{
    auto source = open("animated.gif");
    EXPECT_EQ(source.format(), ImageFormat::gif);
    ASSERT_EQ(source.count(), 3u);
    double const unclamped[] = { 0, 0.01, 0.2 }, clamped[] = { 0.1, 0.1, 0.2 };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto p = source.properties(i);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->pixelWidth, 4);
        EXPECT_DOUBLE_EQ(p->gifUnclampedDelayTime.value_or(-1), unclamped[i]);
        EXPECT_DOUBLE_EQ(p->gifDelayTime.value_or(-1), clamped[i]);
    }
    auto last = decoded(source.image(2));
    auto first = decoded(source.image(0));
    auto second = decoded(source.image(1));
    ASSERT_TRUE(first && second && last);
    EXPECT_EQ(at(first, 3, 3), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(second, 1, 1), (std::array { 0, 255, 0, 255 }));
    EXPECT_EQ(at(second, 2, 1), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(last, 0, 0), (std::array { 0, 0, 255, 255 }));
    EXPECT_EQ(at(last, 1, 0), (std::array { 0, 0, 255, 255 }));
    EXPECT_EQ(at(last, 2, 2), (std::array { 0, 255, 0, 255 }));
    EXPECT_EQ(at(last, 3, 3), (std::array { 255, 0, 0, 255 }));
}

TEST(ImageSource, JPEGThumbnailAppliesTheEXIFOrientationAndScalesDownOnly)
{
    auto source = open("oriented.jpg");
    auto p = source.properties(0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->orientation, 6);
    EXPECT_EQ(p->pixelWidth, 16);
    EXPECT_EQ(p->pixelHeight, 8);
    auto stored = decoded(source.image(0));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->width, 16);
    EXPECT_GT(at(stored, 1, 4)[0], 230);
    EXPECT_LT(at(stored, 14, 4)[0], 25);

    // Turned a quarter clockwise: the white left half comes to the top.
    auto upright = decoded(source.thumbnail(0, 100));
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->width, 8);
    EXPECT_EQ(upright->height, 16);
    EXPECT_GT(at(upright, 4, 1)[0], 230);
    EXPECT_LT(at(upright, 4, 14)[0], 25);
    EXPECT_EQ(at(upright, 4, 14)[3], 255);

    auto small = decoded(source.thumbnail(0, 4));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 2);
    EXPECT_EQ(small->height, 4);
}

TEST(ImageSource, HEICDecodesItsPrimaryImage)
{
    auto source = open("picture.heic");
    EXPECT_EQ(source.format(), ImageFormat::heic);
    ASSERT_EQ(source.count(), 1u);
    auto image = decoded(source.image(0));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    auto centre = at(image, 8, 8);
    EXPECT_NEAR(centre[0], 20, 12);
    EXPECT_NEAR(centre[1], 200, 12);
    EXPECT_NEAR(centre[2], 40, 12);
    EXPECT_EQ(centre[3], 255);
}

TEST(ImageSource, BrokenFilesAreErrorsNotCrashes)
{
    auto still = bytesOf(fixture("still.png"));
    auto gif = bytesOf(fixture("animated.gif"));
    auto jpeg = bytesOf(fixture("oriented.jpg"));
    auto heic = bytesOf(fixture("picture.heic"));
    struct Case {
        char const* name;
        std::string bytes;
    };
    Case const cases[] = {
        { "empty", "" },
        { "text", "hello, this is not a picture" },
        { "PNG signature only", still.substr(0, 8) },
        { "PNG cut in its data", still.substr(0, still.size() - 20) },
        { "GIF cut in its first frame", gif.substr(0, 40) },
        { "JPEG cut after its header", jpeg.substr(0, 200) },
        { "HEIC cut short", heic.substr(0, 60) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto opened = ImageSource::fromBytes(c.bytes);
        if (auto* source = std::get_if<ImageSource>(&opened)) {
            for (std::size_t i = 0; i < source->count(); ++i) {
                (void)source->image(i);
                (void)source->thumbnail(i, 8);
            }
        } else {
            EXPECT_EQ(std::get<ImageError>(opened).kind, ImageError::Kind::unreadable);
        }
    }
    auto missing = ImageSource::fromFile(fixture("absent.png"));
    ASSERT_TRUE(std::holds_alternative<ImageError>(missing));
    EXPECT_EQ(std::get<ImageError>(missing).kind, ImageError::Kind::io);
}

TEST(ImageSource, APictureOverItsBudgetIsRefusedBeforeDecoding)
{
    auto huge = std::get<ImageSource>(ImageSource::fromBytes(pngClaiming(200000, 200000)));
    EXPECT_EQ(huge.properties(0)->pixelWidth, 200000);
    EXPECT_EQ(failure(huge.image(0)), ImageError::Kind::tooLarge);
    EXPECT_EQ(failure(huge.thumbnail(0, 64)), ImageError::Kind::tooLarge);

    auto still = open("still.png");
    EXPECT_EQ(failure(still.image(0, 6 * 4 * 4 - 1)), ImageError::Kind::tooLarge);
    EXPECT_TRUE(decoded(still.image(0, 6 * 4 * 4)));
    auto gif = open("animated.gif");
    EXPECT_EQ(failure(gif.image(0, 10)), ImageError::Kind::tooLarge);
    auto jpeg = open("oriented.jpg");
    EXPECT_EQ(failure(jpeg.image(0, 100)), ImageError::Kind::tooLarge);
}

TEST(ImageSource, PNGEncodingRoundTrips)
{
    Image image;
    image.width = 3;
    image.height = 2;
    image.bytes = { 255, 0, 0, 255, 0, 0, 0, 0, 64, 64, 64, 128, 0, 0, 255, 255, 10, 20, 30, 255, 0, 100, 0, 100 };
    for (auto compression : { PNGCompression::small, PNGCompression::fast }) {
        SCOPED_TRACE(static_cast<int>(compression));
        auto encoded = encodePNG(image, compression);
        ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
        auto back = decoded(std::get<ImageSource>(ImageSource::fromBytes(std::get<std::string>(encoded))).image(0));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->bytes.size(), image.bytes.size());
        for (std::size_t i = 0; i < image.bytes.size(); ++i)
            EXPECT_NEAR(back->bytes[i], image.bytes[i], 1) << i;
    }

    EXPECT_TRUE(std::holds_alternative<ImageError>(encodePNG(Image {})));
}

// Inputs the fuzzer once found troublesome, and its seeds: each must
// decode or fail cleanly.
TEST(ImageSource, FuzzCorpusDecodesOrFailsCleanly)
{
    auto const corpus = fs::path(TAVRAS_SOURCE_DIR) / "Tests/Platform/Fixtures/ImageCorpus";
    int files = 0;
    for (auto const& entry : fs::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        auto opened = ImageSource::fromBytes(bytesOf(entry.path()));
        if (auto* source = std::get_if<ImageSource>(&opened)) {
            for (std::size_t i = 0; i < std::min<std::size_t>(source->count(), 8); ++i) {
                (void)source->properties(i);
                (void)source->image(i, std::size_t { 64 } << 20);
                (void)source->thumbnail(i, 16, std::size_t { 64 } << 20);
            }
        }
    }
    EXPECT_GT(files, 0);
}
