#pragma once

// Small picture files that cost far more to read than they show, made where
// they are used (tests and benchmarks of ImageSource, the video player's
// tests).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gif_lib.h>
#include <jpeglib.h>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace tavras::test {

inline std::string bigEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    return out;
}

inline std::string pngChunk(std::string const& type, std::string const& data)
{
    std::string const body = type + data;
    return bigEndian(static_cast<std::uint32_t>(data.size()), 4) + body
        + bigEndian(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<Bytef const*>(body.data()), static_cast<uInt>(body.size()))), 4);
}

using Sample = std::function<unsigned(int x, int y, int channel)>;

// Unfiltered scanlines of a picture, in Adam7 order when interlaced.
inline std::string scanlines(int width, int height, int channels, int depth, bool interlaced, Sample const& sample)
{
    struct Pass { int x, y, dx, dy; };
    std::vector<Pass> passes { { 0, 0, 1, 1 } };
    if (interlaced)
        passes = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 }, { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    std::string raw;
    raw.reserve((static_cast<std::size_t>(width) * static_cast<std::size_t>(channels * depth / 8) + 1) * static_cast<std::size_t>(height));
    for (auto const& pass : passes) {
        if (pass.x >= width)
            continue;
        for (int y = pass.y; y < height; y += pass.dy) {
            raw.push_back('\0');
            for (int x = pass.x; x < width; x += pass.dx)
                for (int c = 0; c < channels; ++c)
                    raw += bigEndian(sample(x, y, c), depth / 8);
        }
    }
    return raw;
}

// The signature and header of a PNG.
inline std::string pngHeader(int width, int height, int depth, int colourType, bool interlaced)
{
    return std::string("\x89PNG\r\n\x1a\n", 8)
        + pngChunk("IHDR", bigEndian(width, 4) + bigEndian(height, 4) + char(depth) + char(colourType) + std::string(2, '\0') + char(interlaced ? 1 : 0));
}

// A zlib stream of `raw` that then runs on for `mebibytes` MiB of zeros
// and ends as it should, checksum and all. The zeros are one compressed
// mebibyte repeated: with only zeros in the window behind it, each copy
// inflates to the same mebibyte.
inline std::string deflatedRunningOn(std::string const& raw, std::size_t mebibytes)
{
    z_stream z {};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflateInit");
    auto pump = [&z](std::string const& in, int flush) {
        std::string out;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        char buffer[1 << 16];
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
        return out;
    };
    std::string const zeros(std::size_t { 1 } << 20, '\0');
    std::string stream = pump(raw, Z_SYNC_FLUSH);
    uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<Bytef const*>(raw.data()), static_cast<uInt>(raw.size()));
    uLong const zerosAdler = adler32(adler32(0, nullptr, 0), reinterpret_cast<Bytef const*>(zeros.data()), static_cast<uInt>(zeros.size()));
    if (mebibytes > 0) {
        // The first may reach back into `raw`; the second sees only zeros.
        stream += pump(zeros, Z_SYNC_FLUSH);
        std::string const repeated = mebibytes > 1 ? pump(zeros, Z_SYNC_FLUSH) : std::string();
        for (std::size_t i = 1; i < mebibytes; ++i)
            stream += repeated;
        for (std::size_t i = 0; i < mebibytes; ++i)
            adler = adler32_combine(adler, zerosAdler, static_cast<z_off_t>(zeros.size()));
    }
    std::string end = pump("", Z_FINISH);
    deflateEnd(&z);
    end.replace(end.size() - 4, 4, bigEndian(static_cast<std::uint32_t>(adler), 4));
    return stream + end;
}

// A grey PNG of a diagonal pattern (level (3x + 5y) mod 256) whose image
// data runs on for `mebibytes` MiB of zeros past its last row.
inline std::string greyPNGRunningOn(int width, int height, std::size_t mebibytes)
{
    auto const rows = scanlines(width, height, 1, 8, false, [](int x, int y, int) { return static_cast<unsigned>(((3 * x) + (5 * y)) % 256); });
    return pngHeader(width, height, 8, 0, false) + pngChunk("IDAT", deflatedRunningOn(rows, mebibytes)) + pngChunk("IEND", "");
}

// A JPEG as libjpeg writes one by default (colour with luma at full size
// and chroma at half size each way), written `rows` rows at a time from
// `fill(y, row)`.
template<class Fill>
std::string jpegOf(int width, int height, int components, bool progressive, int rows, Fill fill)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::string pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(components) * static_cast<std::size_t>(rows), '\0');
    std::vector<JSAMPROW> lines;
    for (int i = 0; i < rows; ++i)
        lines.push_back(reinterpret_cast<JSAMPROW>(pixels.data() + (static_cast<std::size_t>(i) * width * components)));
    while (info.next_scanline < info.image_height) {
        auto const count = std::min<JDIMENSION>(static_cast<JDIMENSION>(rows), info.image_height - info.next_scanline);
        for (JDIMENSION i = 0; i < count; ++i)
            fill(static_cast<int>(info.next_scanline + i), reinterpret_cast<char*>(lines[i]));
        jpeg_write_scanlines(&info, lines.data(), count);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char const*>(out), size);
    std::free(out);
    return bytes;
}

enum class JPEGScans { baseline, progressive };

// A colour JPEG of a gradient, in one scan or progressive.
inline std::string gradientJPEG(int width, int height, JPEGScans scans)
{
    return jpegOf(width, height, 3, scans == JPEGScans::progressive, 1, [&](int y, char* row) {
        for (int x = 0; x < width; ++x) {
            auto* p = row + (static_cast<std::size_t>(x) * 3);
            p[0] = static_cast<char>(x * 255 / width);
            p[1] = static_cast<char>(y * 255 / height);
            p[2] = static_cast<char>(128);
        }
    });
}

inline std::string progressiveJPEG(int width, int height) { return gradientJPEG(width, height, JPEGScans::progressive); }

// A baseline JPEG of one grey level: a few megabytes however large, and
// little memory to write.
inline std::string greyJPEG(int side)
{
    return jpegOf(side, side, 1, false, 16, [side](int, char* row) { std::fill(row, row + side, static_cast<char>(160)); });
}

// The JPEG with its frame header claiming another size; its scans are left
// as they are.
inline std::string claimingSize(std::string jpeg, std::uint16_t width, std::uint16_t height)
{
    auto at = jpeg.find("\xff\xc2");
    if (at == std::string::npos)
        at = jpeg.find("\xff\xc0");
    if (at == std::string::npos)
        throw std::runtime_error("no frame header");
    jpeg.replace(at + 5, 2, bigEndian(height, 2));
    jpeg.replace(at + 7, 2, bigEndian(width, 2));
    return jpeg;
}

// A 33 × 21 16-bit interlaced RGB PNG whose data follows `texts` zTXt
// chunks, each a text of `mebibytes` MiB of zeros (a few KiB compressed).
inline std::string deepInterlacedPNGWithTexts(int texts, std::size_t mebibytes)
{
    int const width = 33, height = 21;
    auto const rows = scanlines(width, height, 3, 16, true, [](int x, int y, int c) { return c == 0 ? static_cast<unsigned>(x * 2000) : c == 1 ? static_cast<unsigned>(y * 3000) : 40000U; });
    std::string const text = std::string("Comment\0\0", 9) + deflatedRunningOn("", mebibytes);
    std::string png = pngHeader(width, height, 16, 2, true);
    std::string const chunk = pngChunk("zTXt", text);
    for (int i = 0; i < texts; ++i)
        png += chunk;
    return png + pngChunk("IDAT", deflatedRunningOn(rows, 0)) + pngChunk("IEND", "");
}

// An 8-bit RGBA PNG of `side` × `side` pixels of a pattern, quickly compressed.
inline std::string rgbaPNG(int side)
{
    auto const rows = scanlines(side, side, 4, 8, false, [](int x, int y, int c) { return static_cast<unsigned>((((x * 4) + c) * 7) + y); });
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string data(size, '\0');
    compress2(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<Bytef const*>(rows.data()), static_cast<uLong>(rows.size()), 1);
    data.resize(size);
    return pngHeader(side, side, 8, 6, false) + pngChunk("IDAT", data) + pngChunk("IEND", "");
}

// An RGB PNG of noise, which does not compress: about `bytes` long.
inline std::string noisePNG(std::size_t bytes)
{
    int const side = static_cast<int>(std::sqrt(static_cast<double>(bytes) / 3));
    std::mt19937 random(96);
    auto const rows = scanlines(side, side, 3, 8, false, [&](int, int, int) { return static_cast<unsigned>(random() & 0xff); });
    return pngHeader(side, side, 8, 2, false) + pngChunk("IDAT", deflatedRunningOn(rows, 0)) + pngChunk("IEND", "");
}

inline std::string isoBox(std::string const& type, std::string const& body) { return bigEndian(static_cast<std::uint32_t>(body.size() + 8), 4) + type + body; }
inline std::string isoFullBox(std::string const& type, std::string const& body) { return isoBox(type, std::string(4, '\0') + body); }

// A HEIC whose primary image is a grid of grids: each level a grid of
// `levels[i]` rows × columns tiles, every tile the one grid of the next
// level, and the last level's tiles one 64 × 64 coded image. Every grid
// declares a canvas of `side` × `side` pixels and a stored size of 64 × 64;
// the coded data is 16 zero bytes, never reached by a reader that refuses
// the file first.
inline std::string heicGridsOfGrids(std::vector<std::pair<int, int>> const& levels, std::uint16_t side)
{
    auto const grids = static_cast<std::uint32_t>(levels.size());
    std::string gridData;
    for (auto const& [rows, columns] : levels)
        gridData += std::string("\0\0", 2) + static_cast<char>(rows - 1) + static_cast<char>(columns - 1) + bigEndian(side, 2) + bigEndian(side, 2);
    std::string const hvcC = isoBox("hvcC", std::string("\x01\x01\x60\0\0\0\0\0\0\0\0\0\x1e\xf0\0\xfc\xfd\xf8\xf8\0\0\x0f\0", 23));
    std::string const ispe = isoFullBox("ispe", bigEndian(64, 4) + bigEndian(64, 4));
    std::string const tile(16, '\0');
    auto meta = [&](std::uint32_t tileAt) {
        // Version 1, so that the grids' data can lie in the idat box.
        std::string locations = std::string("\x01\0\0\0\x44\0", 6) + bigEndian(grids + 1, 2);
        std::string items = bigEndian(grids + 1, 2);
        std::string associations = bigEndian(grids + 1, 4);
        std::string references;
        for (std::uint32_t id = 1; id <= grids; ++id) {
            locations += bigEndian(id, 2) + bigEndian(1, 2) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian((id - 1) * 8, 4) + bigEndian(8, 4);
            items += isoBox("infe", std::string("\x02\0\0\0", 4) + bigEndian(id, 2) + bigEndian(0, 2) + "grid" + std::string(1, '\0'));
            associations += bigEndian(id, 2) + "\x01\x82";
            // A count is 16 bits: more tiles take more references.
            auto const& [rows, columns] = levels[id - 1];
            for (int left = rows * columns; left > 0; left -= 0xffff) {
                int const count = std::min(left, 0xffff);
                std::string to;
                for (int i = 0; i < count; ++i)
                    to += bigEndian(id + 1, 2);
                references += isoBox("dimg", bigEndian(id, 2) + bigEndian(static_cast<std::uint32_t>(count), 2) + to);
            }
        }
        locations += bigEndian(grids + 1, 2) + bigEndian(0, 2) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(tileAt, 4) + bigEndian(static_cast<std::uint32_t>(tile.size()), 4);
        items += isoBox("infe", std::string("\x02\0\0\x01", 4) + bigEndian(grids + 1, 2) + bigEndian(0, 2) + "hvc1" + std::string(1, '\0'));
        associations += bigEndian(grids + 1, 2) + "\x02\x81\x82";
        return isoFullBox("meta",
            isoFullBox("hdlr", std::string(4, '\0') + "pict" + std::string(13, '\0')) + isoFullBox("pitm", bigEndian(1, 2)) + isoBox("iloc", locations)
                + isoFullBox("iinf", items) + isoFullBox("iref", references) + isoBox("iprp", isoBox("ipco", hvcC + ispe) + isoFullBox("ipma", associations))
                + isoBox("idat", gridData));
    };
    std::string const ftyp = isoBox("ftyp", std::string("heic\0\0\0\0mif1heic", 16));
    std::uint32_t const tileAt = static_cast<std::uint32_t>(ftyp.size() + meta(0).size() + 8);
    return ftyp + meta(tileAt) + isoBox("mdat", tile);
}

// A HEIC whose primary image is a grid declaring a canvas of `side` ×
// `side` pixels over its one 64 × 64 tile.
inline std::string heicGridClaiming(std::uint16_t side) { return heicGridsOfGrids({ { 1, 1 } }, side); }

// A GIF of `frames` frames of `side` × `side` pixels, each a band of 16
// grey levels moved along by one pixel, which a reader must compose in
// order from the first.
inline std::string animatedGIF(int side, int frames)
{
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, [](GifFileType* file, GifByteType const* data, int length) {
        static_cast<std::string*>(file->UserData)->append(reinterpret_cast<char const*>(data), static_cast<std::size_t>(length));
        return length;
    }, &error);
    if (!gif)
        throw std::runtime_error("EGifOpen");
    GifColorType greys[16];
    for (int i = 0; i < 16; ++i)
        greys[i] = { static_cast<GifByteType>(i * 17), static_cast<GifByteType>(i * 17), static_cast<GifByteType>(i * 17) };
    ColorMapObject* map = GifMakeMapObject(16, greys);
    EGifPutScreenDesc(gif, side, side, 4, 0, map);
    std::string line(static_cast<std::size_t>(side), '\0');
    for (int f = 0; f < frames; ++f) {
        EGifPutImageDesc(gif, 0, 0, side, side, false, nullptr);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                line[static_cast<std::size_t>(x)] = static_cast<char>(((x + y + f) / 4) % 16);
            EGifPutLine(gif, reinterpret_cast<GifPixelType*>(line.data()), side);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

}
