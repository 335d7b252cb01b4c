#pragma once

// Small picture files that cost far more to read than they show, made where
// they are used (tests and benchmarks of ImageSource, the video player's
// tests).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gif_lib.h>
#include <jpeglib.h>
#include <stdexcept>
#include <string>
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
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back('\0');
        for (int x = 0; x < width; ++x)
            rows.push_back(static_cast<char>(((3 * x) + (5 * y)) % 256));
    }
    return std::string("\x89PNG\r\n\x1a\n", 8)
        + pngChunk("IHDR", bigEndian(static_cast<std::uint32_t>(width), 4) + bigEndian(static_cast<std::uint32_t>(height), 4) + std::string("\x08\0\0\0\0", 5))
        + pngChunk("IDAT", deflatedRunningOn(rows, mebibytes)) + pngChunk("IEND", "");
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

// A progressive colour JPEG of a gradient.
inline std::string progressiveJPEG(int width, int height)
{
    return jpegOf(width, height, 3, true, 1, [&](int y, char* row) {
        for (int x = 0; x < width; ++x) {
            auto* p = row + (static_cast<std::size_t>(x) * 3);
            p[0] = static_cast<char>(x * 255 / width);
            p[1] = static_cast<char>(y * 255 / height);
            p[2] = static_cast<char>(128);
        }
    });
}

// A baseline JPEG of one grey level: a few megabytes however large, and
// little memory to write.
inline std::string greyJPEG(int side)
{
    return jpegOf(side, side, 1, false, 16, [side](int, char* row) { std::fill(row, row + side, static_cast<char>(160)); });
}

// The JPEG with its progressive frame header claiming another size; its
// scans are left as they are.
inline std::string claimingSize(std::string jpeg, std::uint16_t width, std::uint16_t height)
{
    auto const at = jpeg.find("\xff\xc2");
    if (at == std::string::npos)
        throw std::runtime_error("not a progressive JPEG");
    jpeg.replace(at + 5, 2, bigEndian(height, 2));
    jpeg.replace(at + 7, 2, bigEndian(width, 2));
    return jpeg;
}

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
