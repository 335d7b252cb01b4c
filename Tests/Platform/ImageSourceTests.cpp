/*
 * Checks that pictures in several formats open, report their properties and decode to the right
 * premultiplied pixels, and that broken or too costly ones end in an error. Inputs are fixture
 * files or are built in memory by small PNG and GIF writers, so that a test can choose each chunk,
 * checksum and declared size. Bytes become a source, the source gives an image or thumbnail, and
 * each of these steps returns either a value or an error. Helpers unpack these results and report
 * a test failure when the wrong one is there. The last tests run tables of cases through one
 * shared loop.
 */
#include "Platform/ImageSource.hpp"

#include "TestSupport/CostlyPictures.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <functional>
#include <fstream>
#include <sstream>

using namespace tavras::platform;
using tavras::test::bigEndian;
using tavras::test::pngChunk;
using tavras::test::pngHeader;
using tavras::test::Sample;
using tavras::test::scanlines;
namespace fs = std::filesystem;

namespace {

fs::path fixture(std::string const& name) { return fs::path(TAVRAS_SOURCE_DIR) / "Tests/Platform/Fixtures/Images" / name; }

// A file that cannot be opened gives an empty string and no error.
std::string bytesOf(fs::path const& path)
{
    // Binary mode keeps line-end bytes as they are; PNG's signature itself contains CR LF.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

// For fixtures that must open. On an error the message is recorded first, then std::get throws,
// which ends the test, as there is no source to return.
ImageSource open(std::string const& name)
{
    auto result = ImageSource::fromFile(fixture(name));
    if (auto* error = std::get_if<ImageError>(&result))
        ADD_FAILURE() << name << ": " << error->message;
    return std::get<ImageSource>(std::move(result));
}

// Returns null after recording the failure, so callers must check the handle before reading
// pixels.
ImageHandle decoded(ImageResult const& result)
{
    if (auto* error = std::get_if<ImageError>(&result)) {
        ADD_FAILURE() << error->message;
        return nullptr;
    }
    return std::get<ImageHandle>(result);
}

// The four channels as ints, so that a mismatch prints numbers and not characters. The image must
// not be null and x and y must lie inside it.
std::array<int, 4> at(ImageHandle const& image, int x, int y)
{
    auto const* p = image->pixel(x, y);
    return { p[0], p[1], p[2], p[3] };
}

// The reverse of decoded: success is the failure here. The kind returned then is only a filler, as
// the test has already failed.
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
    // Eight bytes of signature, the header's length of 13 and its type make 16. The count is given
    // because the literal contains NUL bytes, at which it would otherwise end.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    png += bigEndian(width, 4) + bigEndian(height, 4);
    // Eight bits a channel, RGBA, no interlacing, then zeros where the header's checksum goes.
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    // A data chunk of length 0: enough to reach the pixel data, with nothing in it to decode.
    png += std::string("\0\0\0\0IDAT\0\0\0\0", 12);
    return png;
}

// Packs bytes as a zlib stream, the form PNG image data takes.
std::string deflated(std::string const& raw)
{
    // The worst-case size, so the output always has room; compress then sets size to the length
    // really used, and the string is cut to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<Bytef const*>(raw.data()), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

// Pieces of `bytes` at most `size` long, as a writer splits its data chunks.
std::vector<std::string> split(std::string const& bytes, std::size_t size)
{
    std::vector<std::string> pieces;
    // The last piece is what remains: 16 bytes split by 7 give 7, 7 and 2. Empty input gives no
    // pieces.
    for (std::size_t at = 0; at < bytes.size(); at += size)
        pieces.push_back(bytes.substr(at, size));
    return pieces;
}

std::string idats(std::string const& raw)
{
    std::string out;
    // One zlib stream runs on across all the chunks. Pieces of 7 bytes make sure a reader has to
    // join them instead of inflating each alone.
    for (auto const& piece : split(deflated(raw), 7))
        out += pngChunk("IDAT", piece);
    return out;
}

// A picture's pixels as ImageSource gives them: premultiplied RGBA.
using Expected = std::function<std::array<int, 4>(int x, int y)>;

// Takes colours that are not yet multiplied by alpha and gives the bytes a decoded image should
// hold, top row first.
std::vector<std::uint8_t> expectedPixels(int width, int height, Expected const& pixel)
{
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto const p = pixel(x, y);
            // Multiplies by alpha and rounds to the nearest: 192 at alpha 102 is (19584 + 127) /
            // 255 = 77. Alpha 255 leaves a colour unchanged and alpha 0 makes it 0.
            for (int c = 0; c < 3; ++c)
                out.push_back(static_cast<std::uint8_t>(((p[c] * p[3]) + 127) / 255));
            out.push_back(static_cast<std::uint8_t>(p[3]));
        }
    }
    return out;
}

// A GIF of one image over black, red, green and blue, its LZW data the
// given codes of codeSize + 1 bits.
std::string gif(int codeSize, std::vector<unsigned> const& codes, int width, int height)
{
    // GIF stores its 16-bit numbers low byte first.
    auto little = [](int v) { return std::string { char(v & 0xff), char(v >> 8) }; };
    // The flags byte announces a global table of four colours; background index and aspect ratio
    // stay 0.
    std::string out = "GIF87a" + little(width) + little(height) + "\x81" + std::string(2, '\0');
    out += std::string("\0\0\0\xff\0\0\0\xff\0\0\0\xff", 12);
    // The image starts at 0, 0 and covers the whole canvas, with no colour table of its own and no
    // interlacing.
    out += "," + little(0) + little(0) + little(width) + little(height) + '\0' + char(codeSize);
    std::string data;
    std::uint32_t bits = 0;
    int held = 0;
    for (unsigned code : codes) {
        // Codes are packed from the lowest bit up. With 12-bit codes, 2048 then 1 become the bytes
        // 00 18 00: the first code leaves four bits over, and the second is placed above them.
        // Fewer than 8 bits are held between codes, so 32 bits are ample. The width never grows
        // here, so callers must pass codes that need no wider one.
        bits |= code << held;
        for (held += codeSize + 1; held >= 8; held -= 8, bits >>= 8)
            data.push_back(static_cast<char>(bits & 0xff));
    }
    // The last bits go out in a byte of their own, filled up with zeros.
    if (held > 0)
        data.push_back(static_cast<char>(bits & 0xff));
    // Each block is preceded by its length in one byte, so pieces must stay under 256. Blocks of 5
    // make codes straddle block borders. An empty block ends the data and ";" the file.
    for (auto const& block : split(data, 5))
        out += char(block.size()) + block;
    return out + '\0' + ';';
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
    // Equal colour and alpha is white at half strength after multiplying: 255 × 128 / 255 = 128.
    // Unmultiplied it would read 255.
    EXPECT_EQ(at(image, 4, 0), (std::array { 128, 128, 128, 128 }));
    EXPECT_EQ(at(image, 5, 3), (std::array { 0, 0, 0, 0 }));
    // Indexes start at 0, so 1 is the first one past the end: an error for the image, no value for
    // the properties.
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
    // A delay of 0 is raised to 0.1 s in the clamped value only, while 0.05 passes unchanged.
    Case const cases[] = { { 0.1, 0.1 }, { 0, 0.1 }, { 0.05, 0.05 } };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto p = source.properties(i);
        ASSERT_TRUE(p);
        // A missing delay reads as -1, which no case expects, so it cannot pass for a delay of 0.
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
    // Both 0 and 0.01 s are raised to 0.1; 0.2 is kept. The file's own values stay available
    // unclamped.
    double const unclamped[] = { 0, 0.01, 0.2 }, clamped[] = { 0.1, 0.1, 0.2 };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto p = source.properties(i);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->pixelWidth, 4);
        EXPECT_DOUBLE_EQ(p->gifUnclampedDelayTime.value_or(-1), unclamped[i]);
        EXPECT_DOUBLE_EQ(p->gifDelayTime.value_or(-1), clamped[i]);
    }
    // The last frame is asked for first, then the first and second, so a frame must not depend on
    // what was decoded before it.
    auto last = decoded(source.image(2));
    auto first = decoded(source.image(0));
    auto second = decoded(source.image(1));
    ASSERT_TRUE(first && second && last);
    EXPECT_EQ(at(first, 3, 3), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(second, 1, 1), (std::array { 0, 255, 0, 255 }));
    // Red from the first frame still shows where the second one is clear.
    EXPECT_EQ(at(second, 2, 1), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(last, 0, 0), (std::array { 0, 0, 255, 255 }));
    EXPECT_EQ(at(last, 1, 0), (std::array { 0, 0, 255, 255 }));
    EXPECT_EQ(at(last, 2, 2), (std::array { 0, 255, 0, 255 }));
    // The corner no later frame paints over keeps the first frame's red through to the end.
    EXPECT_EQ(at(last, 3, 3), (std::array { 255, 0, 0, 255 }));
}

TEST(ImageSource, JPEGThumbnailAppliesTheEXIFOrientationAndScalesDownOnly)
{
    auto source = open("oriented.jpg");
    auto p = source.properties(0);
    ASSERT_TRUE(p);
    // The EXIF value is only reported here; width and height, like the full image, stay as stored.
    // Only thumbnails are turned.
    EXPECT_EQ(p->orientation, 6);
    EXPECT_EQ(p->pixelWidth, 16);
    EXPECT_EQ(p->pixelHeight, 8);
    auto stored = decoded(source.image(0));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->width, 16);
    // JPEG is lossy, so near white and near black are tested by bounds, in the middle of each half
    // and away from the edge between them.
    EXPECT_GT(at(stored, 1, 4)[0], 230);
    EXPECT_LT(at(stored, 14, 4)[0], 25);

    // Turned a quarter clockwise: the white left half comes to the top.
    auto upright = decoded(source.thumbnail(0, 100));
    ASSERT_TRUE(upright);
    // The sides are swapped by the turn. The limit of 100 is above the longer side, 16, and the
    // picture is not enlarged to reach it.
    EXPECT_EQ(upright->width, 8);
    EXPECT_EQ(upright->height, 16);
    EXPECT_GT(at(upright, 4, 1)[0], 230);
    EXPECT_LT(at(upright, 4, 14)[0], 25);
    EXPECT_EQ(at(upright, 4, 14)[3], 255);

    auto small = decoded(source.thumbnail(0, 4));
    ASSERT_TRUE(small);
    // The longer side is brought to the limit: 16 becomes 4, so 8 becomes 2.
    EXPECT_EQ(small->width, 2);
    EXPECT_EQ(small->height, 4);
}

TEST(ImageSource, HEICDecodesItsPrimaryImage)
{
    auto source = open("picture.heic");
    EXPECT_EQ(source.format(), ImageFormat::heic);
    // The file also holds the tile the picture is made of, but only the picture counts as an
    // image.
    ASSERT_EQ(source.count(), 1u);
    auto image = decoded(source.image(0));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    auto centre = at(image, 8, 8);
    // The colours went through lossy coding, hence the tolerance of 12; alpha must be exact.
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
    // Most are good fixtures cut at different depths: within the signature, the headers or the
    // pixel data.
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
            // A cut file may still open, as its header can be whole. Decoding may then succeed or
            // fail; the results are dropped, because the point is that the calls return.
            for (std::size_t i = 0; i < source->count(); ++i) {
                (void)source->image(i);
                (void)source->thumbnail(i, 8);
            }
        } else {
            EXPECT_EQ(std::get<ImageError>(opened).kind, ImageError::Kind::unreadable);
        }
    }
    // A file that is not there is an io error, kept apart from contents that cannot be read.
    auto missing = ImageSource::fromFile(fixture("absent.png"));
    ASSERT_TRUE(std::holds_alternative<ImageError>(missing));
    EXPECT_EQ(std::get<ImageError>(missing).kind, ImageError::Kind::io);
}

TEST(ImageSource, APictureOverItsBudgetIsRefusedBeforeDecoding)
{
    // 200000 × 200000 × 4 is 160 billion bytes, past what 32 bits can count. The size can still be
    // asked for; only decoding is refused, and a thumbnail of 64 does not get round it.
    auto huge = std::get<ImageSource>(ImageSource::fromBytes(pngClaiming(200000, 200000)));
    EXPECT_EQ(huge.properties(0)->pixelWidth, 200000);
    EXPECT_EQ(failure(huge.image(0)), ImageError::Kind::tooLarge);
    EXPECT_EQ(failure(huge.thumbnail(0, 64)), ImageError::Kind::tooLarge);

    auto still = open("still.png");
    // The picture needs 96 bytes: a budget of 95 is refused and one of 96 is enough, so the limit
    // is inclusive.
    EXPECT_EQ(failure(still.image(0, 6 * 4 * 4 - 1)), ImageError::Kind::tooLarge);
    EXPECT_TRUE(decoded(still.image(0, 6 * 4 * 4)));
    auto gif = open("animated.gif");
    // Ten bytes do not hold even one row of four pixels.
    EXPECT_EQ(failure(gif.image(0, 10)), ImageError::Kind::tooLarge);
    auto jpeg = open("oriented.jpg");
    EXPECT_EQ(failure(jpeg.image(0, 100)), ImageError::Kind::tooLarge);
    // 512 bytes are just the pixels, so nothing else may be counted for this JPEG.
    EXPECT_TRUE(decoded(jpeg.image(0, 16 * 8 * 4)));
}

TEST(ImageSource, PNGEncodingRoundTrips)
{
    Image image;
    image.width = 3;
    image.height = 2;
    // Six premultiplied pixels: opaque, clear and partly clear ones. In each, no colour is above
    // its alpha, as premultiplied data requires.
    image.bytes = { 255, 0, 0, 255, 0, 0, 0, 0, 64, 64, 64, 128, 0, 0, 255, 255, 10, 20, 30, 255, 0, 100, 0, 100 };
    for (auto compression : { PNGCompression::small, PNGCompression::fast }) {
        SCOPED_TRACE(static_cast<int>(compression));
        auto encoded = encodePNG(image, compression);
        ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
        auto back = decoded(std::get<ImageSource>(ImageSource::fromBytes(std::get<std::string>(encoded))).image(0));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->bytes.size(), image.bytes.size());
        // PNG stores colours unmultiplied, so they are divided by alpha on writing and multiplied
        // again on reading. 64 at alpha 128 would be 127.5, which no byte holds, so a difference
        // of 1 is allowed.
        for (std::size_t i = 0; i < image.bytes.size(); ++i)
            EXPECT_NEAR(back->bytes[i], image.bytes[i], 1) << i;
    }

    // An image without pixels is an error and not an empty file.
    EXPECT_TRUE(std::holds_alternative<ImageError>(encodePNG(Image {})));
}

// Inputs the fuzzer once found troublesome, and its seeds: each must
// decode or fail cleanly.
TEST(ImageSource, FuzzCorpusDecodesOrFailsCleanly)
{
    // New files put in this folder are picked up by themselves; the test names none.
    auto const corpus = fs::path(TAVRAS_SOURCE_DIR) / "Tests/Platform/Fixtures/ImageCorpus";
    int files = 0;
    for (auto const& entry : fs::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        auto opened = ImageSource::fromBytes(bytesOf(entry.path()));
        if (auto* source = std::get_if<ImageSource>(&opened)) {
            // Eight frames and 64 MiB a picture bound the time and memory that one file can take.
            for (std::size_t i = 0; i < std::min<std::size_t>(source->count(), 8); ++i) {
                (void)source->properties(i);
                (void)source->image(i, std::size_t { 64 } << 20);
                (void)source->thumbnail(i, 16, std::size_t { 64 } << 20);
            }
        }
    }
    // An empty folder would otherwise pass with nothing tested.
    EXPECT_GT(files, 0);
}

// 16-bit samples read as the 8-bit ones they were scaled from unless the
// file states another gamma, interlaced or not; animation frames and GIF
// image data in any number of chunks and blocks; LZW code sizes up to 11.
TEST(ImageSource, PicturesReadAsTheyAreShown)
{
    // At 9 × 9 each of the seven interlacing passes holds pixels, and the picture runs past one 8
    // × 8 pattern.
    int const size = 9;
    // Gives 64, 128 or 192, and the three channels of a pixel always differ: at 0, 0 they are 64,
    // 128 and 192. Swapped channels or shifted rows therefore show.
    auto level = [](int x, int y, int c) { return 64 * (1 + ((x + (2 * y) + c) % 3)); };
    auto alpha = [](int x, int y) { return std::array { 255, 102, 0 }[static_cast<std::size_t>(((2 * x) + y) % 3)]; };
    // Knows only the three levels above; whatever is neither 64 nor 128 is taken for 192.
    auto linearToScreen = [](int v) { return v == 64 ? 136 : v == 128 ? 186 : 224; };
    auto rgb = [&](int x, int y) { return std::array { level(x, y, 0), level(x, y, 1), level(x, y, 2), 255 }; };
    auto rgba = [&](int x, int y) { return std::array { level(x, y, 0), level(x, y, 1), level(x, y, 2), alpha(x, y) }; };
    // `stored` as 8-bit samples, each written as v * 257; `shown` when it differs.
    struct Deep {
        char const* name;
        // PNG's own numbers: 0 grey, 2 RGB, 4 grey with alpha, 6 RGBA.
        int colourType;
        // Whole chunks put between the header and the image data, where tRNS and gAMA belong.
        std::string extra;
        Expected stored;
        Expected shown = nullptr;
    };
    // A tRNS colour is compared with the samples as stored, so it is written in 16 bits as well.
    // Red 64 alone marks the transparent pixels, because green and blue are then always 128 and
    // 192. A grey picture stores only the first channel, so the others may be 0. gAMA holds gamma
    // times 100000: 100000 is linear, and 45455 is 1 / 2.2, which must change nothing.
    Deep const deep[] = {
        { "untagged RGB", 2, "", rgb },
        { "untagged grey", 0, "", [&](int x, int y) { return std::array { level(x, y, 0), level(x, y, 0), level(x, y, 0), 255 }; } },
        { "untagged grey and alpha", 4, "", [&](int x, int y) { return std::array { level(x, y, 0), level(x, y, 0), level(x, y, 0), alpha(x, y) }; } },
        { "untagged RGBA", 6, "", rgba },
        { "RGB with a transparent colour", 2, pngChunk("tRNS", bigEndian(64 * 257, 2) + bigEndian(128 * 257, 2) + bigEndian(192 * 257, 2)), rgb,
            [&](int x, int y) { return std::array { level(x, y, 0), level(x, y, 1), level(x, y, 2), level(x, y, 0) == 64 ? 0 : 255 }; } },
        { "grey with a transparent level", 0, pngChunk("tRNS", bigEndian(128 * 257, 2)), [&](int x, int y) { return std::array { level(x, y, 0), 0, 0, 0 }; },
            [&](int x, int y) { return std::array { level(x, y, 0), level(x, y, 0), level(x, y, 0), level(x, y, 0) == 128 ? 0 : 255 }; } },
        // (64, 128, 192) in linear light is (136, 186, 224) on a screen of gamma 2.2.
        { "RGBA stating linear gamma", 6, pngChunk("gAMA", bigEndian(100000, 4)), rgba,
            [&](int x, int y) { return std::array { linearToScreen(level(x, y, 0)), linearToScreen(level(x, y, 1)), linearToScreen(level(x, y, 2)), alpha(x, y) }; } },
        { "RGB stating the screen's gamma", 2, pngChunk("gAMA", bigEndian(45455, 4)), rgb },
    };
    struct Case {
        std::string name;
        std::string bytes;
        int width = 0, height = 0;
        std::vector<std::vector<std::uint8_t>> frames;
        std::string refusal;
    };
    std::vector<Case> cases;
    for (auto const& d : deep) {
        int const channels = d.colourType == 0 ? 1 : d.colourType == 4 ? 2 : d.colourType == 2 ? 3 : 4;
        Sample const sample = [&](int x, int y, int c) {
            // Alpha is the last channel of types 4 and 6, the ones with bit 4 set. In grey with
            // alpha it is channel 1, yet it sits at index 3 of the expected colour.
            bool const isAlpha = c == channels - 1 && (d.colourType & 4) != 0;
            // Times 257 repeats the byte: 64 (0x40) becomes 0x4040 and 255 becomes 65535, so
            // scaling back to 8 bits is exact.
            return static_cast<unsigned>(d.stored(x, y)[static_cast<std::size_t>(isAlpha ? 3 : c)] * 257);
        };
        for (bool interlaced : { false, true }) {
            std::string bytes = pngHeader(size, size, 16, d.colourType, interlaced) + d.extra
                + idats(scanlines(size, size, channels, 16, interlaced, sample)) + pngChunk("IEND", "");
            // Without a separate shown function the stored colours are what must be seen.
            cases.push_back({ std::string(d.name) + (interlaced ? ", interlaced" : ""), bytes, size, size, { expectedPixels(size, size, d.shown ? d.shown : d.stored) }, "" });
        }
    }

    // The first frame's red is at most 160 and the second's is 200, so no pixel is the same in
    // both and a mixed-up frame cannot pass.
    auto first = [](int x, int y) { return std::array { x * 40, y * 60, 200, 255 }; };
    auto second = [](int x, int y) { return std::array { 200, x * 40, y * 60, 255 }; };
    Sample const firstSample = [&](int x, int y, int c) { return static_cast<unsigned>(first(x, y)[static_cast<std::size_t>(c)]); };
    Sample const secondSample = [&](int x, int y, int c) { return static_cast<unsigned>(second(x, y)[static_cast<std::size_t>(c)]); };
    auto frameControl = [](std::uint32_t sequence) {
        // Size 5 × 4 at offset 0, 0, shown for 1/10 s, with the last two bytes for disposal and
        // blending both 0. The frame thus replaces the whole canvas.
        return pngChunk("fcTL", bigEndian(sequence, 4) + bigEndian(5, 4) + bigEndian(4, 4) + std::string(8, '\0') + bigEndian(1, 2) + bigEndian(10, 2) + std::string(2, '\0'));
    };
    // The frame control before IDAT makes the default image the first frame of the animation.
    std::string apng = pngHeader(5, 4, 8, 6, false) + pngChunk("acTL", bigEndian(2, 4) + bigEndian(0, 4)) + frameControl(0)
        + idats(scanlines(5, 4, 4, 8, false, firstSample)) + frameControl(1);
    // Frame controls and frame data share one count. The controls took 0 and 1, so the data goes
    // on from 2.
    std::uint32_t sequence = 2;
    // Each chunk begins with its own number, which a reader has to strip before joining the pieces
    // into one stream.
    for (auto const& piece : split(deflated(scanlines(5, 4, 4, 8, false, secondSample)), 9))
        apng += pngChunk("fdAT", bigEndian(sequence++, 4) + piece);
    apng += pngChunk("IEND", "");
    cases.push_back({ "APNG with frames in several chunks", apng, 5, 4, { expectedPixels(5, 4, first), expectedPixels(5, 4, second) }, "" });

    // Literals, a table entry and an entry made by its own use, in 12-bit codes.
    std::array<int, 4> const colours[] = { { 0, 0, 0, 255 }, { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 } };
    // What the codes below spell out. With a code size of 11, 2048 clears the table, 2049 ends the
    // data and 2050 is the first free entry. Codes 1 and 2 make entry 2050 = 1 2, which is then
    // used. After 3, code 2053 is not in the table yet, so it means the last string plus its own
    // first index: 3 3. Then comes 0, which gives 1 2 1 2 3 3 3 0.
    int const indices[] = { 1, 2, 1, 2, 3, 3, 3, 0 };
    cases.push_back({ "GIF with an 11-bit code size", gif(11, { 2048, 1, 2, 2050, 3, 2053, 0, 2049 }, 4, 2), 4, 2,
        { expectedPixels(4, 2, [&](int x, int y) { return colours[indices[(y * 4) + x]]; }) }, "" });
    // A size of 12 would need codes of 13 bits, while GIF stops at 12. The file must be refused on
    // opening, so it has no frames to compare.
    cases.push_back({ "GIF with a 12-bit code size", gif(12, { 4096, 1, 4097 }, 4, 2), 0, 0, {}, "Unreadable GIF: an LZW code size of 12 bits is more than 11" });

    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto opened = ImageSource::fromBytes(c.bytes);
        if (!c.refusal.empty()) {
            // These refusals come from opening the bytes, and the wording is part of what is
            // tested.
            ASSERT_TRUE(std::holds_alternative<ImageError>(opened));
            EXPECT_EQ(std::get<ImageError>(opened).message, c.refusal);
            continue;
        }
        if (auto* error = std::get_if<ImageError>(&opened))
            FAIL() << error->message;
        auto const& source = std::get<ImageSource>(opened);
        ASSERT_EQ(source.count(), c.frames.size());
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(i);
            auto image = decoded(source.image(i));
            ASSERT_TRUE(image);
            EXPECT_EQ(image->width, c.width);
            EXPECT_EQ(image->height, c.height);
            // The frames are compared whole and exactly, which is possible because PNG and GIF are
            // lossless.
            EXPECT_EQ(image->bytes, c.frames[i]);
        }
    }
}

// Pictures that would cost far more to read than they show, or that are
// broken where a reader that stops early would not look: a progressive JPEG
// holds all its coefficients at whatever size it is drawn, counted against
// the budget with its pixels; a JPEG whose data ends long before its rows do
// is cut short; a HEIC grid is as large as the canvas it declares, and
// costs every tile it names, however often it names the same; a PNG's
// data past its last row is not inflated, and its texts are not read, while
// its end and every chunk's checksum are still checked; an APNG that breaks
// the animation rules shows its default image alone.
TEST(ImageSource, PicturesCostNoMoreThanTheyShow)
{
    using tavras::test::claimingSize;
    using tavras::test::deflatedRunningOn;
    using tavras::test::greyPNGRunningOn;
    // Real pictures of 256 × 256. Some cases below rewrite only the size they declare, so the
    // claim and the data no longer agree.
    auto const jpeg = tavras::test::progressiveJPEG(256, 256);
    auto const baseline = tavras::test::gradientJPEG(256, 256, tavras::test::JPEGScans::baseline);
    // A pattern that changes in both directions, so a lost or shifted row shows.
    auto grey = [](int x, int y) {
        int const v = ((3 * x) + (5 * y)) % 256;
        return std::array { v, v, v, 255 };
    };
    auto const greyPixels = expectedPixels(100, 100, grey);
    Sample const deepGrey = [&](int x, int y, int) { return static_cast<unsigned>(grey(x, y)[0] * 257); };
    // Interlaced 16-bit rows take another way to the last row than plain 8-bit ones, so data
    // running on is tested for both.
    auto const deepInterlaced = pngHeader(100, 100, 16, 0, true)
        + pngChunk("IDAT", deflatedRunningOn(scanlines(100, 100, 1, 16, true, deepGrey), 64)) + pngChunk("IEND", "");
    // The last data chunk's checksum, 12 bytes before the end.
    auto brokenLastChecksum = [](std::string png) {
        // The closing IEND chunk is 12 bytes, so the 13th from the end is the last byte of the
        // checksum before it. The string is a copy; the caller's picture stays whole.
        png[png.size() - 13] ^= 0x55;
        return png;
    };

    // Grey rows in stored blocks, then more than a few dozen bytes of empty
    // ones (as a writer may leave), then the checksum of `checked`.
    auto storedPNG = [](std::string const& rows, std::string const& checked) {
        std::string data = "\x78\x01";
        // A stored block is a zero byte, the length and its complement, both low byte first: 1000
        // is e8 03 17 fc. The 1640 bytes of rows, 40 × 41, make blocks of 1000 and 640.
        for (auto const& block : split(rows, 1000))
            data += std::string(1, '\0') + char(block.size() & 0xff) + char(block.size() >> 8) + char(~block.size() & 0xff) + char((~block.size() >> 8) & 0xff) + block;
        // Twenty blocks of 5 bytes, 100 in all, stand between the last row and the checksum, so a
        // reader must go through them to reach it.
        for (int i = 0; i < 20; ++i)
            data += std::string("\0\0\0\xff\xff", 5);
        // An empty block marked as the last, then the Adler-32 sum, high byte first. Passing other
        // bytes as checked than as rows gives a stream that unpacks well but fails its sum.
        data += std::string("\x01\0\0\xff\xff", 5) + bigEndian(adler32(1, reinterpret_cast<Bytef const*>(checked.data()), static_cast<uInt>(checked.size())), 4);
        return pngHeader(40, 40, 8, 0, false) + pngChunk("IDAT", data) + pngChunk("IEND", "");
    };
    auto const rows = scanlines(40, 40, 1, 8, false, [&](int x, int y, int) { return static_cast<unsigned>(grey(x, y)[0]); });
    std::string damaged = rows;
    // Each row is a filter byte and 40 pixels, so this is pixel 6 of row 20. The filter byte is
    // untouched and the row still decodes; only the sum can tell.
    damaged[(20 * 41) + 7] ^= 0x04;

    // A default image and a second frame, each filling the 4 × 3 picture.
    auto red = [](int x, int y) { return std::array { 200, x * 60, y * 80, 255 }; };
    auto blue = [](int x, int y) { return std::array { x * 60, y * 80, 200, 255 }; };
    auto data = [](auto colour) { return deflated(scanlines(4, 3, 4, 8, false, [&](int x, int y, int c) { return static_cast<unsigned>(colour(x, y)[static_cast<std::size_t>(c)]); })); };
    // The defaults describe a correct animation of two frames. Each case changes what breaks one
    // rule and leaves the rest in order.
    struct Animation {
        int controls = 1;
        std::uint32_t declared = 2, first = 0;
        bool secondHasData = true, secondRepeated = false, dataNumberedFirst = false;
    };
    auto apng = [&](Animation a) {
        auto control = [](std::uint32_t sequence) {
            return pngChunk("fcTL", bigEndian(sequence, 4) + bigEndian(4, 4) + bigEndian(3, 4) + std::string(8, '\0') + bigEndian(1, 2) + bigEndian(10, 2) + std::string(2, '\0'));
        };
        std::string out = pngHeader(4, 3, 8, 6, false);
        for (int i = 0; i < a.controls; ++i)
            out += pngChunk("acTL", bigEndian(a.declared, 4) + bigEndian(0, 4));
        // The usual numbering is 0 for the first control, 1 for the second and 2 for its data;
        // starting from 1 shifts them all.
        std::uint32_t sequence = a.first;
        out += control(sequence++) + pngChunk("IDAT", data(red));
        if (a.dataNumberedFirst) {
            // Swaps the two numbers while the chunks keep their places: the control carries 2 and
            // the data after it 1.
            out += control(sequence + 1) + pngChunk("fdAT", bigEndian(sequence, 4) + data(blue));
        } else {
            out += control(sequence++);
            // A second control with the next number in order. Its case declares three frames, so
            // the count of controls agrees and only the missing data between them is wrong.
            if (a.secondRepeated)
                out += control(sequence++);
            if (a.secondHasData)
                out += pngChunk("fdAT", bigEndian(sequence++, 4) + data(blue));
        }
        return out + pngChunk("IEND", "");
    };
    // Falling back to this image with a count of 1 tells a rejected animation from an accepted
    // one, which shows the same first picture but counts 2.
    auto const defaultImage = expectedPixels(4, 3, red);
    // The deep picture's samples (2000x, 3000y, 40000) in 8 bits.
    auto const deepPixels = expectedPixels(33, 21, [](int x, int y) {
        // Divides by 257 and rounds: 2000 / 257 = 7.8 gives 8, and 40000 gives 156. The largest
        // samples, 32 × 2000 and 20 × 3000, still fit in 16 bits.
        auto eight = [](int v) { return static_cast<int>(std::lround(v / 257.0)); };
        return std::array { eight(x * 2000), eight(y * 3000), eight(40000), 255 };
    });

    // 268435456 bytes are the default budget, 256 MiB. The messages name the full size of the
    // picture, also when only a thumbnail was asked for.
    std::string const huge = "A picture of 20000 × 20000 pixels does not fit in 268435456 bytes";
    std::string const larger = "A picture of 65500 × 65500 pixels does not fit in 268435456 bytes";
    std::string const cutShort = "Unreadable JPEG: Premature end of JPEG file";
    struct Case {
        char const* name;
        std::string bytes;
        int thumbnail = 0; // the image itself when 0
        std::size_t budget = defaultDecodeBudget;
        // Empty when the picture must decode; otherwise the exact message that decoding, not
        // opening, has to give.
        std::string refusal;
        int width = 0, height = 0;
        // When left empty, only the size is compared, as for the lossy and the scaled pictures.
        std::vector<std::uint8_t> pixels = {};
        std::size_t count = 1;
    };
    // With 256 + 192 = 448 KiB the progressive JPEG is over 384 KiB, while its small thumbnail
    // fits although the coefficients still count. A baseline JPEG keeps no such store, so its
    // thumbnail gets as far as the data and fails there. The grids show only 64 × 64 pixels but
    // name a billion tiles or more, so the cost has to be summed over the levels; a sum of 2^64
    // wraps to 0 in 64 bits and would look free. The running-on PNGs must decode, yet fail once a
    // checksum is broken.
    Case const cases[] = {
        { "progressive JPEG claiming 20000 × 20000", claimingSize(jpeg, 20000, 20000), 0, defaultDecodeBudget, huge },
        { "its thumbnail", claimingSize(jpeg, 20000, 20000), 256, defaultDecodeBudget, huge },
        { "progressive JPEG claiming 65500 × 65500", claimingSize(jpeg, 65500, 65500), 0, defaultDecodeBudget, larger },
        { "its thumbnail", claimingSize(jpeg, 65500, 65500), 256, defaultDecodeBudget, larger },
        // 256 KiB of pixels and 192 KiB of coefficients.
        { "progressive JPEG whose pixels fit alone", jpeg, 0, 384 << 10, "A picture of 256 × 256 pixels does not fit in 393216 bytes" },
        { "its thumbnail", jpeg, 32, 384 << 10, "", 32, 32 },
        { "progressive JPEG", jpeg, 0, defaultDecodeBudget, "", 256, 256 },
        { "JPEG declaring 65500 × 65500", claimingSize(baseline, 65500, 65500), 0, defaultDecodeBudget, larger },
        { "its thumbnail, whose rows the data never held", claimingSize(baseline, 65500, 65500), 256, defaultDecodeBudget, cutShort },
        { "JPEG cut in half", baseline.substr(0, baseline.size() / 2), 0, defaultDecodeBudget, cutShort },
        { "JPEG missing its end marker", baseline.substr(0, baseline.size() - 2), 0, defaultDecodeBudget, "", 256, 256 },
        { "HEIC grid declaring 16384 × 16384 over one 64 × 64 tile", tavras::test::heicGridClaiming(16384), 64, defaultDecodeBudget,
            "A picture of 16384 × 16384 pixels does not fit in 268435456 bytes" },
        { "HEIC grid of 1000 grids of 1000 grids of 1000 tiles, all one", tavras::test::heicGridsOfGrids({ { 25, 40 }, { 25, 40 }, { 25, 40 } }, 64), 0,
            defaultDecodeBudget, "A picture of 64 × 64 pixels does not fit in 268435456 bytes", 0, 0, {}, 3 },
        // Its second level, 2^16 tiles of 2^48 pixels each, adds up to 2^64.
        { "HEIC grid of a grid whose tiles add up past 64 bits", tavras::test::heicGridsOfGrids({ { 1, 1 }, { 256, 256 }, { 256, 256 }, { 256, 256 } }, 64), 0,
            defaultDecodeBudget, "A picture of 64 × 64 pixels does not fit in 268435456 bytes", 0, 0, {}, 4 },
        { "PNG running on 64 MiB past its last row", greyPNGRunningOn(100, 100, 64), 0, defaultDecodeBudget, "", 100, 100, greyPixels },
        { "its thumbnail", greyPNGRunningOn(100, 100, 64), 50, defaultDecodeBudget, "", 50, 50 },
        { "and its checksum broken", brokenLastChecksum(greyPNGRunningOn(100, 100, 64)), 0, defaultDecodeBudget, "Unreadable PNG: IDAT: CRC error" },
        { "interlaced 16-bit PNG running on, its checksum broken", brokenLastChecksum(deepInterlaced), 0, defaultDecodeBudget, "Unreadable PNG: IDAT: CRC error" },
        { "PNG ending with a broken checksum", brokenLastChecksum(greyPNGRunningOn(100, 100, 0)), 0, defaultDecodeBudget, "Unreadable PNG: IDAT: CRC error" },
        { "PNG ending with empty blocks", storedPNG(rows, rows), 0, defaultDecodeBudget, "", 40, 40, expectedPixels(40, 40, grey) },
        { "its twin with a row byte changed", storedPNG(damaged, rows), 0, defaultDecodeBudget, "Unreadable PNG: IDAT: incorrect data check" },
        { "interlaced 16-bit PNG after 300 texts of 7 MiB", tavras::test::deepInterlacedPNGWithTexts(300, 7), 0, defaultDecodeBudget, "", 33, 21, deepPixels },
        { "APNG", apng({}), 0, defaultDecodeBudget, "", 4, 3, defaultImage, 2 },
        { "APNG with two acTL", apng({ .controls = 2 }), 0, defaultDecodeBudget, "", 4, 3, defaultImage },
        { "APNG with a frame without fdAT", apng({ .secondHasData = false }), 0, defaultDecodeBudget, "", 4, 3, defaultImage },
        { "APNG with a repeated fcTL", apng({ .declared = 3, .secondRepeated = true }), 0, defaultDecodeBudget, "", 4, 3, defaultImage },
        { "APNG numbered from 1", apng({ .first = 1 }), 0, defaultDecodeBudget, "", 4, 3, defaultImage },
        { "APNG with an fdAT numbered before its fcTL", apng({ .dataNumberedFirst = true }), 0, defaultDecodeBudget, "", 4, 3, defaultImage },
        { "APNG declaring 0 frames", apng({ .declared = 0 }), 0, defaultDecodeBudget, "", 4, 3, defaultImage },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto opened = ImageSource::fromBytes(c.bytes);
        // All of these must open, also those refused later: cost and damage are found only on
        // decoding.
        if (auto* error = std::get_if<ImageError>(&opened))
            FAIL() << error->message;
        auto const& source = std::get<ImageSource>(opened);
        EXPECT_EQ(source.count(), c.count);
        // The budget is passed to both calls, so an image and its thumbnail are held to the same
        // limit.
        auto const result = c.thumbnail > 0 ? source.thumbnail(0, c.thumbnail, c.budget) : source.image(0, c.budget);
        if (!c.refusal.empty()) {
            if (auto const* error = std::get_if<ImageError>(&result))
                EXPECT_EQ(error->message, c.refusal);
            else
                ADD_FAILURE() << "read where a refusal was expected";
            continue;
        }
        auto image = decoded(result);
        // The failure is already recorded; going on lets the remaining cases run.
        if (!image)
            continue;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        if (!c.pixels.empty()) {
            EXPECT_EQ(image->bytes, c.pixels);
        }
    }
}
