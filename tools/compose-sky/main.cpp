// Composes one scene of a scene catalogue (a JSON array of scene entries)
// at a given size and writes a flattened preview to a PNG: the backdrop
// with the first frame of every overlay, twinkling star, glint and glow.
//
//   compose-sky <catalogue.json> <scene id> <width> <height> [scale] <out.png>

#include "TavraKit/SceneDefinition.hpp"
#include "TavraKit/SkyComposer.hpp"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace tavras;

static bool writePng(PixelCanvas const& canvas, std::string const& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width), static_cast<png_uint_32>(canvas.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::int64_t y = 0; y < canvas.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(canvas.pixels.data() + y * canvas.width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

static PixelCanvas preview(SkyComposition const& composition)
{
    auto canvas = composition.backdrop;
    for (auto const* overlays : { &composition.auroraBands, &composition.lightRays }) {
        for (auto const& overlay : *overlays)
            canvas.draw(overlay.canvas, overlay.x, overlay.y);
    }
    for (auto const& star : composition.twinklingStars)
        canvas.paint(star.color, star.x, star.y);
    for (auto const& glint : composition.shimmers)
        canvas.fillRect(glint.x, glint.y, glint.length, 1, glint.color);
    for (auto const& glow : composition.glows)
        canvas.fillCircle(glow.centerX, glow.centerY, glow.radius, glow.color);
    return canvas;
}

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::cerr << "usage: compose-sky <catalogue.json> <scene id> <width> <height> [scale] <out.png>\n";
        return 2;
    }
    try {
        std::ifstream input(argv[1], std::ios::binary);
        if (!input) {
            std::cerr << "compose-sky: cannot read " << argv[1] << "\n";
            return 1;
        }
        std::stringstream text;
        text << input.rdbuf();
        for (auto const& scene : SceneDefinition::decodeList(text.str())) {
            if (scene.id != argv[2])
                continue;
            auto const composition = SkyComposer::compose(scene.pixelArt, std::stoll(argv[3]), std::stoll(argv[4]));
            std::int64_t const scale = argc == 7 ? std::stoll(argv[5]) : 1;
            if (!writePng(preview(composition).scaled(scale), argv[argc - 1])) {
                std::cerr << "compose-sky: cannot write " << argv[argc - 1] << "\n";
                return 1;
            }
            return 0;
        }
        std::cerr << "compose-sky: no scene \"" << argv[2] << "\"\n";
    } catch (std::exception const& error) {
        std::cerr << "compose-sky: " << error.what() << "\n";
    }
    return 1;
}
