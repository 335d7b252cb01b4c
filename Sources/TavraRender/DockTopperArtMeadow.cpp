/*
 * Builds a strip of pixel-art grass with flowers, toadstools and a butterfly, on a grid of square
 * pixels whose side is a whole number of points. The grass is painted first and the turf height of
 * each column is kept, so that plants can stand on it. Layers run from back to front: grass,
 * plants, butterfly. One generator serves the whole scene and some draws happen only in some
 * branches, so changing a condition alters everything that comes after it.
 */
#include "TavraRender/DockTopperArt.hpp"

#include "Platform/Layers/Layer.hpp"
#include "TavraRender/CanvasImage.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockLeafArt.hpp"
#include "TavraRender/DockPixelSprites.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavras {

using platform::Point;

namespace {

constexpr double endless = std::numeric_limits<double>::infinity();

// A pixel layer standing with its lower-left corner on a point.
std::shared_ptr<platform::Layer> standing(platform::ImageHandle const& image, Point at, double unit)
{
    auto layer = DockArtPieces::pixelLayer(image, unit);
    layer->setAnchorPoint({ 0, 0 });
    layer->setPosition(at);
    return layer;
}

// The sprite must give at least four frames, since 0, 1 and 3 are shown. If the picture of any
// frame is null, the sway is left out and the flower stands still.
std::shared_ptr<platform::Layer> swayingFlower(DockPixelSprites::Rows const& rows, Point at, double unit, SeededRandom& random)
{
    std::vector<platform::ImageHandle> frames;
    for (auto const& frame : DockPixelSprites::swaying(rows))
        frames.push_back(makeCGImage(DockPixelSprites::canvas(frame)));
    auto layer = standing(frames[0], at, unit);
    if (std::all_of(frames.begin(), frames.end(), [](auto const& f) { return f != nullptr; })) {
        platform::KeyframeAnimation sway("contents");
        sway.values = { frames[0], frames[1], frames[0], frames[3], frames[0] };
        sway.calculationMode = platform::CalculationMode::discrete;
        // Discrete mode holds each value from its key time until the next, so five values need six
        // times: frame 1 shows from 0.2 to 0.45 of the cycle.
        sway.keyTimes = { 0, 0.2, 0.45, 0.65, 0.9, 1 };
        sway.duration = SeededDraws::real(random, 1.6, 2.2);
        sway.repeatCount = endless;
        sway.timeOffset = sway.duration * SeededDraws::real(random, 0, 1);
        layer->add(sway, "sway");
    }
    return layer;
}

std::shared_ptr<platform::Layer> pixelButterfly(double lo, double hi, double floor, double unit, SeededRandom& random)
{
    auto const open = makeCGImage(DockPixelSprites::canvas(DockPixelSprites::butterflyOpen()));
    auto const closed = makeCGImage(DockPixelSprites::canvas(DockPixelSprites::butterflyClosed()));
    Point const start { lo + ((10 + SeededDraws::below(random, 21)) * unit), floor + (14 * unit) };
    auto layer = standing(open, start, unit);
    // Only the fade inside the flit makes the layer visible, so no butterfly hangs in the air
    // while the animation isn't running.
    layer->setOpacity(0);
    double const reach = std::floor(0.35 * (hi - lo) / unit);
    platform::KeyframeAnimation flight("position");
    flight.calculationMode = platform::CalculationMode::discrete;
    // dx grows to `reach` at half time and shrinks back, in whole pixels to stay on the grid. Over
    // 400 points with a unit of 2, reach is 70 pixels, or 140 points. The last position is one
    // pixel below the first, and the fade is at 0 at both ends to hide that jump.
    for (int k = 0; k <= 48; ++k) {
        double const t = k / 48.0;
        double const dx = std::round(2 * std::min(t, 1 - t) * reach) * unit;
        double const dy = std::round((2 * std::sin(7 * t)) + (3 * std::sin(18 * t))) * unit;
        flight.values.push_back(Point { start.x + dx, start.y + dy });
    }
    for (int k = 0; k <= 49; ++k)
        flight.keyTimes.push_back(k / 49.0);
    platform::KeyframeAnimation fade("opacity");
    fade.values = { 0.0, 1.0, 1.0, 0.0 };
    fade.keyTimes = { 0, 0.04, 0.96, 1 };
    platform::AnimationGroup flit;
    flit.add(flight);
    flit.add(fade);
    flit.duration = 9;
    flit.repeatCount = endless;
    layer->add(flit, "flit");
    // Kept out of the group because it loops at its own pace, 30 wing beats to one nine-second
    // flight.
    platform::KeyframeAnimation flap("contents");
    flap.values = { open, closed };
    flap.calculationMode = platform::CalculationMode::discrete;
    flap.keyTimes = { 0, 0.5, 1 };
    flap.duration = 0.3;
    flap.repeatCount = endless;
    layer->add(flap, "flap");
    return layer;
}

}

std::vector<std::shared_ptr<platform::Layer>> DockTopperArt::pixelMeadow() const
{
    SeededRandom random(meadowSeed);
    double const h = glass.height, r = cornerRadius;
    double const u = std::max(1.0, std::round(0.025 * h));
    double const x0 = std::round(glass.minX() + (0.8 * r));
    double const right = glass.maxX() - (0.8 * r);
    auto const n = static_cast<std::int64_t>(std::floor((right - x0) / u));
    if (n < 13)
        return {};
    // Sinks the canvas two pixels below the glass's top edge, as deep as the plain turf, so that
    // taller columns and blades rise above the edge.
    double const y0 = std::round(glass.maxY() - (2 * u));

    auto const& colours = DockPixelSprites::palette();
    PixelCanvas grass(n, 10, RGBAColor::clear);
    std::vector<std::int64_t> heights(static_cast<std::size_t>(n));
    for (std::int64_t c = 0; c < n; ++c) {
        std::int64_t const e = std::min(c, n - 1 - c);
        std::int64_t const extra = SeededDraws::below(random, 5) == 0 ? 1 : 0;
        // e + 1 tapers the turf at both ends: column 0 is one pixel high and column 1 at most two.
        // Further in it is two, plus one in every seventh column and one more by a one-in-five
        // chance, so four at most.
        std::int64_t const height = std::min<std::int64_t>(2 + (c % 7 == 3 ? 1 : 0) + extra, e + 1);
        heights[static_cast<std::size_t>(c)] = height;
        for (std::int64_t k = 0; k < height; ++k)
            grass.paint(colours.at(k == height - 1 ? 'g' : 'G'), c, 9 - k);
        if (e >= 3 && SeededDraws::below(random, 10) <= 5) {
            int const blade = SeededDraws::below(random, 4);
            std::int64_t tipColumn = c;
            if (blade >= 2)
                tipColumn = std::clamp<std::int64_t>(c + SeededDraws::below(random, 3) - 1, 0, n - 1);
            for (int k = 0; k <= blade; ++k) {
                bool const tip = k == blade;
                // Row 9 is the bottom of the canvas. The tallest case, turf of 4 with a blade of
                // 3, puts the tip in row 2, so ten rows are enough.
                grass.paint(colours.at(tip ? 'l' : 'g'), tip ? tipColumn : c, 9 - height - k);
            }
        }
    }
    std::vector<std::shared_ptr<platform::Layer>> result { standing(makeCGImage(grass), { x0, y0 }, u) };

    // Plants stand 6 to 14 columns apart. The gap is drawn after the plant's own draws, since the
    // loop's step runs after its body.
    for (std::int64_t c = 3 + SeededDraws::below(random, 6); c < n - 6; c += 6 + SeededDraws::below(random, 9)) {
        Point const at { x0 + (static_cast<double>(c) * u), y0 + (static_cast<double>(heights[static_cast<std::size_t>(c)]) * u) };
        if (SeededDraws::below(random, 9) != 0)
            result.push_back(swayingFlower(DockPixelSprites::flowers()[static_cast<std::size_t>(SeededDraws::below(random, 5))], at, u, random));
        else
            result.push_back(standing(makeCGImage(DockPixelSprites::canvas(DockPixelSprites::toadstool())), at, u));
    }
    result.push_back(pixelButterfly(x0, right, y0, u, random));
    return result;
}

}
