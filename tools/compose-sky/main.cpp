// Composes one scene of a scene catalogue (a JSON array of scene entries)
// at a given size and writes a flattened preview to a PNG: the backdrop
// with the first frame of every overlay, twinkling star, glint and glow.
//
//   compose-sky <catalogue.json> <scene id> <width> <height> [scale] <out.png>

#include "TavraKit/SceneDefinition.hpp"
#include "TavraKit/SkyComposer.hpp"

#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace tavras;

// Encoding yields either the PNG bytes or something else, and a throwing write is caught here, so
// both failures reach the caller as false.
static bool writePng(PixelCanvas const& canvas, std::string const& path)
{
    auto image = platform::Image::make(static_cast<int>(canvas.width), static_cast<int>(canvas.height), canvas.premultipliedRGBABytes());
    auto png = platform::encodePNG(*image);
    auto const* bytes = std::get_if<std::string>(&png);
    if (!bytes)
        return false;
    try {
        platform::writeAtomically(path, *bytes);
    } catch (std::exception const&) {
        return false;
    }
    return true;
}

static PixelCanvas preview(SkyComposition const& composition)
{
    // Works on a copy, so the composition stays as it was. Later drawing lands on top of earlier:
    // overlays first, then stars, glints one pixel high, and glows last.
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
    // The count is 6 without a scale and 7 with one. As the scale stands before the output path,
    // that path is read as the last argument: with "320 180 4 out.png" the scale is argv[5] and
    // the path argv[6].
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
        // The first scene with the wanted id is composed and ends the program; later entries with
        // the same id are not reached.
        for (auto const& scene : SceneDefinition::decodeList(text.str())) {
            if (scene.id != argv[2])
                continue;
            // std::stoll throws when the text does not start with a number or is out of range; the
            // handler below prints that and the exit code is 1.
            auto const composition = SkyComposer::compose(scene.pixelArt, std::stoll(argv[3]), std::stoll(argv[4]));
            std::int64_t const scale = argc == 7 ? std::stoll(argv[5]) : 1;
            if (!writePng(preview(composition).scaled(scale), argv[argc - 1])) {
                std::cerr << "compose-sky: cannot write " << argv[argc - 1] << "\n";
                return 1;
            }
            return 0;
        }
        // Reached only when no entry had the id, since a match returns from inside the loop.
        std::cerr << "compose-sky: no scene \"" << argv[2] << "\"\n";
    } catch (std::exception const& error) {
        std::cerr << "compose-sky: " << error.what() << "\n";
    }
    return 1;
}
