/*
 * Makes pixel pictures from rows of letters, looking each letter up in a table of inks. pixels
 * does the conversion for the fixed shapes and also for the ring frames, which ringFrame first
 * plots into a letter grid. tinted recolours a finished sprite.
 */
#include "TavraRender/ParticleArt.hpp"

#include "TavraRender/ParticleArtDrawing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavras::ParticleArt {

using namespace platform;
using namespace particleart;

std::map<char, GraphicsColor> const& pixelInks()
{
    static std::map<char, GraphicsColor> const inks {
        { 'W', gray(1, 1) },
        { 'L', gray(0.84, 1) },
        { 'S', gray(0.64, 1) },
        { 'K', gray(0.12, 0.5) },
        { 'r', rgb(1, 0.27, 0.3) },
        { 'o', rgb(1, 0.6, 0.16) },
        { 'y', rgb(1, 0.9, 0.2) },
        { 'g', rgb(0.3, 0.9, 0.35) },
        { 'b', rgb(0.25, 0.62, 1) },
        { 'v', rgb(0.6, 0.38, 1) },
    };
    return inks;
}

// The scale is the inverse of the pixel size: at 2 points per pixel it is 0.5, so a picture 9
// pixels wide shows 18 points wide. The longest row sets the width, and shorter rows stay
// transparent at their right end. Rows without any letters give a null image.
Sprite pixels(std::vector<std::string> const& rows, double pointsPerPixel)
{
    double const scale = 1 / pointsPerPixel;
    std::size_t width = 0;
    for (auto const& row : rows)
        width = std::max(width, row.size());
    int const height = static_cast<int>(rows.size());
    if (width == 0)
        return { nullptr, scale };
    auto context = DrawingContext::bitmap(static_cast<int>(width), height);
    if (!context)
        return { nullptr, scale };
    auto const& inks = pixelInks();
    for (int r = 0; r < height; ++r) {
        auto const& row = rows[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < row.size(); ++c) {
            auto ink = inks.find(row[c]);
            // Letters without an ink, such as the dots in the shapes below, leave their pixel
            // transparent.
            if (ink == inks.end())
                continue;
            context->setFillColor(ink->second);
            // Rows are listed from the top while y grows upwards, so row 0 of 8 lands at y = 7.
            context->fill(Rect { static_cast<double>(c), static_cast<double>(height - 1 - r), 1, 1 });
        }
    }
    return { context->makeImage(scale), scale };
}

// Multiplying turns white into the colour itself and greys into darker shades of it. A sprite
// without an image, or one whose bitmap cannot be created, comes back untinted.
Sprite tinted(Sprite const& sprite, GraphicsColor color)
{
    if (!sprite.image)
        return sprite;
    auto const& image = *sprite.image;
    auto context = DrawingContext::bitmap(image.width, image.height);
    if (!context)
        return sprite;
    Rect const all { 0, 0, static_cast<double>(image.width), static_cast<double>(image.height) };
    context->setInterpolation(false);
    context->draw(image, all);
    // The multiply fill also colours pixels that were transparent, so the masking pass further
    // down has to follow it.
    context->setBlendMode(BlendMode::multiply);
    context->setFillColor(color);
    context->fill(all);
    // Back to the input's own alpha.
    context->setBlendMode(BlendMode::destinationIn);
    context->draw(image, all);
    return { context->makeImage(sprite.scale), sprite.scale };
}

Sprite const& pixelHeart()
{
    static Sprite const sprite = pixels({ ".KK...KK.", "KWWK.KWWK", "KWWWWWWLK", "KWWWWWWLK", ".KWWWWLK.", "..KWWLK..", "...KLK...", "....K...." }, 2);
    return sprite;
}

Sprite const& pixelHeartSmall()
{
    static Sprite const sprite = pixels({ ".KK.KK.", "KWWKWLK", "KWWWWLK", ".KWWLK.", "..KLK..", "...K..." }, 2);
    return sprite;
}

Sprite const& pixelHeartOutline()
{
    static Sprite const sprite = pixels({ ".WW...WW.", "W..W.W..W", "W...W...W", "W.......W", ".W.....W.", "..W...W..", "...W.W...", "....W...." }, 2);
    return sprite;
}

Sprite const& pixelSparkleSmall()
{
    static Sprite const sprite = pixels({ "..K..", ".KWK.", "KWWWK", ".KWK.", "..K.." }, 2);
    return sprite;
}

Sprite const& pixelShard()
{
    static Sprite const sprite = pixels({ "WL", "LS" }, 2);
    return sprite;
}

namespace {

    // Plots eight dots around (9, 9) in a 19 by 19 grid, so 9 is the largest radius that fits.
    // Passing 0 for diagonals or center leaves that part out.
    Sprite ringFrame(int radius, char dot, char diagonals, char center)
    {
        std::vector<std::string> grid(19, std::string(19, '.'));
        auto put = [&](int x, int y, char letter) {
            if (x >= 0 && x < 19 && y >= 0 && y < 19)
                grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = letter;
        };
        for (int k = 0; k < 8; ++k) {
            bool const diagonal = k % 2 == 1;
            if (diagonal && diagonals == 0)
                continue;
            double const angle = k * std::numbers::pi / 4;
            // Diagonal dots are pulled in: at radius 4 the distance is 3.2, which rounds to 2
            // cells each way.
            double const distance = diagonal ? 0.8 * radius : radius;
            int const x = 9 + static_cast<int>(std::round(std::cos(angle) * distance));
            int const y = 9 + static_cast<int>(std::round(std::sin(angle) * distance));
            put(x, y, diagonal ? diagonals : dot);
            // Adds a lighter pixel one step inside each straight dot. At radius 2 that would fall
            // on the cells next to the centre, hence the limit.
            if (!diagonal && radius >= 4)
                put(x - static_cast<int>(std::round(std::cos(angle))), y - static_cast<int>(std::round(std::sin(angle))), 'L');
        }
        if (center != 0) {
            put(9, 9, center);
            put(8, 9, 'L');
            put(10, 9, 'L');
            put(9, 8, 'L');
            put(9, 10, 'L');
        }
        return pixels(grid, 2);
    }

}

// The ring widens from radius 2 to 9 while its dots dim from W through L to S. Every frame uses
// the same grid, so they all measure 38 points and share a centre.
std::vector<Sprite> const& pixelRingFrames()
{
    static std::vector<Sprite> const frames {
        ringFrame(2, 'W', 0, 'W'),
        ringFrame(4, 'W', 'L', 'L'),
        ringFrame(6, 'W', 'W', 0),
        ringFrame(8, 'L', 'S', 0),
        ringFrame(9, 'S', 0, 0),
    };
    return frames;
}

}
