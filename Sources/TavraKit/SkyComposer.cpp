/*
 * Builds a pixel-art sky from a scene description and a size in pixels. compose paints the
 * gradient and the steady stars into one backdrop and returns what moves as separate placements
 * and overlays. Positions come from seeded generators, so the number and order of draws are part
 * of the result: adding, removing or moving a draw shifts what follows. Stars and clouds share one
 * generator, while aurora, light rays, shimmer and drifter entries start their own. Scene
 * fractions become pixels through pixel, which rounds, or wholePart, which truncates.
 */
#include "TavraKit/SkyComposer.hpp"

#include "TavraKit/SeededRandom.hpp"
#include "TavraKit/SkyNoise.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tavras::SkyComposer {

namespace {

// Twinkling stars beyond this many are painted into the backdrop as steady ones.
constexpr std::size_t twinklingStarCap = 160;

// The whole part of a value that validation does not bound: non-finite gives
// 0 and the range is held well inside 64 bits, so later sums cannot overflow.
std::int64_t wholePart(double value)
{
    constexpr double limit = 0x1.0p62;
    if (!std::isfinite(value))
        return 0;
    return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

std::uint8_t roundedChannel(double value)
{
    return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
}

// An intensity as a whole number of alpha steps, dithered by position.
std::int64_t ditheredLevel(double intensity, std::int64_t x, std::int64_t y, std::int64_t steps)
{
    // Written as a negation so that NaN also gives 0.
    if (!(intensity > 0))
        return 0;
    double const v = std::min(intensity, 1.0) * static_cast<double>(steps);
    auto level = static_cast<std::int64_t>(v);
    // The second remainder brings negative positions into 0 to 3, since % keeps the sign: -1 gives
    // 3.
    auto const column = ((x % 4) + 4) % 4;
    auto const row = ((y % 4) + 4) % 4;
    // Matrix entries become thresholds in sixteenths. At intensity 0.6 and 4 steps, v is 2.4: an
    // entry of 5 gives 5.5 / 16 = 0.34 and the pixel rises to 3, while an entry of 6 gives 0.41
    // and it stays at 2. Neighbouring pixels thus mix two levels to suggest those between.
    if (v - static_cast<double>(level) > (SkyNoise::bayerMatrix[static_cast<std::size_t>(row * 4 + column)] + 0.5) * 0.0625)
        ++level;
    return std::min(level, steps);
}

// ditheredLevel of pow(r, 1.6) · fade · brightness for an aurora's 4 steps,
// without pow where the answer is plain: a table brings the value within
// 1e-7 of its own, which settles every threshold farther than that; the few
// pixels closer take pow, so the levels are the ones pow gives.
std::int64_t auroraLevel(double r, double fade, double brightness, std::int64_t x, std::int64_t y)
{
    constexpr int steps = 4096;
    static std::array<double, steps + 2> const table = [] {
        std::array<double, steps + 2> values {};
        for (int i = 0; i <= steps + 1; ++i)
            values[static_cast<std::size_t>(i)] = std::pow(static_cast<double>(i) / steps, 1.6);
        return values;
    }();
    auto exact = [&] { return ditheredLevel(std::pow(r, 1.6) * fade * brightness, x, y, 4); };
    double const scale = fade * brightness;
    // The table and the threshold test below hold only for these ranges; other values, NaN
    // included, take the exact path.
    if (!(r >= 0 && r < 1 && scale >= 0 && scale <= 1))
        return exact();
    // Below this even the largest scale stays under the lowest threshold.
    if (r < 0.04)
        return 0;
    double const at = r * steps;
    auto const i = static_cast<std::size_t>(at);
    double const near = table[i] + ((table[i + 1] - table[i]) * (at - static_cast<double>(i)));
    double const v = std::min(near * scale, 1.0) * 4;
    // Column and row are never negative here, so a plain remainder is enough. An entry of 0 gives
    // the threshold 0.03125, while pow(0.04, 1.6) * 4 is about 0.023, which is why a small r could
    // return 0 above.
    double const threshold = (SkyNoise::bayerMatrix[static_cast<std::size_t>(((y % 4) * 4) + (x % 4))] + 0.5) * 0.0625;
    std::int64_t level = 0;
    // Counts the thresholds that v has passed, which matches ditheredLevel's whole part plus its
    // rounding: 2.4 with a threshold of 0.34 passes 0.34, 1.34 and 2.34 and gives 3.
    for (int m = 0; m < 4; ++m) {
        double const distance = v - (m + threshold);
        // The table's error of 1e-7 grows to at most 4e-7 in v, as scale is at most 1, so a margin
        // of 1e-6 covers it.
        if (std::abs(distance) < 1e-6)
            return exact();
        level += distance > 0 ? 1 : 0;
    }
    return level;
}

void paintGradient(PixelCanvas& canvas, PixelArtScene::Sky const& sky)
{
    for (std::int64_t y = 0; y < canvas.height; ++y) {
        // The first row gets 0 and the last gets 1; a single row would divide by zero and takes 0.
        double const t = canvas.height < 2 ? 0 : static_cast<double>(y) / static_cast<double>(canvas.height - 1);
        canvas.fillRect(0, y, canvas.width, 1, gradientColor(sky, t));
    }
}

// Gives the number of rows from the top that stars may use, at least 1. Two rows stay free above
// the water, or above the bottom edge without water: 100 rows with water at 0.6 leave 58, and a
// maxY of 0.5 narrows that to 50.
std::int64_t starAreaRows(PixelArtScene const& scene, std::int64_t height)
{
    std::int64_t const horizon = scene.water ? pixel(static_cast<double>(height) * scene.water->top) : height;
    std::int64_t rows = std::max<std::int64_t>(horizon - 2, 1);
    if (scene.stars.maxY) {
        std::int64_t const m = pixel(static_cast<double>(height) * *scene.stars.maxY);
        rows = m <= 0 ? 1 : std::min(rows, m);
    }
    return rows;
}

void placeStars(SkyComposition& result, PixelArtScene::Stars const& stars, std::int64_t rows, SeededRandom& random)
{
    auto& canvas = result.backdrop;
    std::int64_t const width = canvas.width;
    auto const count = wholePart(stars.density * static_cast<double>(width * rows));
    for (std::int64_t star = 0; star < count; ++star) {
        std::int64_t const x = random.intIn(0, width);
        // A concentration above 1 crowds the stars toward the top: with 100 rows, a draw of 0.5
        // and a concentration of 2, depth is 0.25 * 92 = 23.
        double const depth = std::pow(random.unit(), stars.concentration) * (static_cast<double>(rows) * 0.92);
        // A depth past the last row, or NaN, fails the comparison and lands on the last row, so it
        // is never cast.
        std::int64_t const y = depth < static_cast<double>(rows - 1) ? static_cast<std::int64_t>(depth) : rows - 1;
        RGBAColor color = RGBAColor::white;
        if (!stars.colors.empty())
            color = stars.colors[static_cast<std::size_t>(random.intIn(0, static_cast<std::int64_t>(stars.colors.size())))];
        bool const twinkles = random.unit() < stars.twinkleFraction;
        if (!twinkles) {
            canvas.paint(color, x, y);
            continue;
        }
        // The draw is made only when the scene has sparkle, so switching sparkle on or off can
        // move the later stars.
        bool const isSparkle = stars.sparkle && random.unit() < 0.2;
        double const period = random.unit() * 3.5 + 2.5;
        double const phase = random.unit();
        // The draws above are made for every twinkling star, so the cap
        // never shifts the positions of the stars after it.
        if (result.twinklingStars.size() < twinklingStarCap)
            result.twinklingStars.push_back({ x, y, color, isSparkle, period, phase });
        else
            canvas.paint(color, x, y);
    }
}

void placeClouds(SkyComposition& result, PixelArtScene::Clouds const& clouds, std::int64_t height, SeededRandom& random)
{
    if (clouds.frames.empty())
        return;
    std::int64_t const top = wholePart(clouds.minY * static_cast<double>(height));
    std::int64_t const bound = std::max(wholePart(clouds.maxY * static_cast<double>(height)), top + 1);
    for (std::int64_t i = 0; i < clouds.count; ++i) {
        auto const& frame = clouds.frames[static_cast<std::size_t>(i) % clouds.frames.size()];
        std::int64_t const y = random.intIn(top, bound);
        // Each cloud has its own slot: the second of four with a draw of 0.5 starts at (0.3 + 1) /
        // 4 = 0.325. The jitter covers at most 0.6 of a slot, so two clouds do not start at the
        // same point.
        double const startProgress = (random.unit() * 0.6 + static_cast<double>(i)) / static_cast<double>(clouds.count);
        result.clouds.push_back({ frame, y, startProgress });
    }
}

// Records only a flickering glow, a beam or smoke; a prop with none of these adds nothing here.
void placeProps(SkyComposition& result, std::vector<PixelArtScene::Prop> const& props, std::int64_t width, std::int64_t height)
{
    double const w = static_cast<double>(width);
    double const h = static_cast<double>(height);
    for (auto const& prop : props) {
        // The added 0.5 puts the point in the middle of a pixel: 0.5 of a width of 320 gives
        // 160.5.
        double const cx = static_cast<double>(pixel(prop.x * w - 0.5)) + 0.5;
        double const cy = static_cast<double>(pixel(prop.y * h)) + 0.5;
        if (auto const& glow = prop.glow; glow && glow->flicker)
            result.glows.push_back({ cx + glow->dx.value_or(0), cy + glow->dy.value_or(0), glow->radius, glow->color, *glow->flicker });
        if (auto const& beam = prop.beam) {
            std::int64_t const length = std::max<std::int64_t>(pixel(beam->length * w), 1);
            result.beams.push_back({ cx + beam->dx.value_or(0), cy + beam->dy.value_or(0), beam->color, length, beam->spread, beam->seconds });
        }
        if (auto const& smoke = prop.smoke)
            result.smoke.push_back({ cx + smoke->dx.value_or(0), cy + smoke->dy.value_or(0), smoke->color, smoke->puffs, smoke->rise, smoke->seconds });
    }
}

}

// Rounds to the nearest pixel, with halves going away from zero. Non-finite values give 0, and the
// bound of a million either way keeps later sums and products far from overflow.
std::int64_t pixel(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<std::int64_t>(std::round(std::clamp(value, -1'000'000.0, 1'000'000.0)));
}

// Snaps t to one of the evenly spaced steps, then blends the two colours around it. With 5 steps
// and three colours, t = 0.3 becomes 1 / 4 = 0.25, p is 0.5, and the result lies halfway between
// the first and second colour. Fewer than 2 steps count as 2, which keeps levels above zero.
RGBAColor gradientColor(PixelArtScene::Sky const& sky, double t)
{
    auto const& colors = sky.gradient;
    if (colors.empty())
        return RGBAColor::clear;
    if (colors.size() == 1)
        return colors.front();
    double const levels = static_cast<double>(std::max<std::int64_t>(sky.steps, 2) - 1);
    double const q = std::round(std::clamp(t, 0.0, 1.0) * levels) / levels;
    auto const last = static_cast<std::int64_t>(colors.size()) - 2;
    double const p = static_cast<double>(last + 1) * q;
    // At t = 1, p is the index of the last colour, which has none after it; the cap picks the pair
    // before, and f becomes 1.
    std::int64_t const i = std::min(last, static_cast<std::int64_t>(p));
    double const f = std::clamp(p - static_cast<double>(i), 0.0, 1.0);
    RGBAColor const a = colors[static_cast<std::size_t>(i)];
    RGBAColor const b = colors[static_cast<std::size_t>(i + 1)];
    auto channel = [f](std::uint8_t from, std::uint8_t to) { return roundedChannel(from + (double(to) - double(from)) * f); };
    return { channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a) };
}

SkyComposition compose(PixelArtScene const& scene, std::int64_t width, std::int64_t height)
{
    SkyComposition result;
    result.backdrop = PixelCanvas(width, height, RGBAColor::clear);
    if (width < 1 || height < 1)
        return result;

    paintGradient(result.backdrop, scene.sky);
    // The clouds go on drawing where the stars stopped, so a change to the stars can also move the
    // clouds.
    SeededRandom random(scene.stars.seed);
    placeStars(result, scene.stars, starAreaRows(scene, height), random);
    if (scene.clouds)
        placeClouds(result, *scene.clouds, height, random);
    if (scene.props)
        placeProps(result, *scene.props, width, height);

    if (scene.aurora)
        result.auroraBands = auroraBands(*scene.aurora, width, height);
    if (scene.lightRays)
        result.lightRays = lightRayOverlays(*scene.lightRays, width, height);
    if (scene.water)
        result.shimmers = shimmerPlacements(*scene.water, width, height);
    if (scene.drifters) {
        for (std::size_t i = 0; i < scene.drifters->size(); ++i) {
            auto placements = drifterPlacements((*scene.drifters)[i], static_cast<std::int64_t>(i), width, height);
            result.drifters.insert(result.drifters.end(), placements.begin(), placements.end());
        }
    }
    return result;
}

// Paints bands on canvases of their own, with vertical rays standing on a wavy lower edge. Light
// grows from the top of a ray down to the edge, a thin brighter rim closes it, and both sides of
// the band fade out.
std::vector<PixelOverlay> auroraBands(PixelArtScene::Aurora const& aurora, std::int64_t width, std::int64_t height)
{
    std::vector<PixelOverlay> bands;
    if (aurora.colors.empty() || width < 1 || aurora.bands < 1)
        return bands;
    double const W = static_cast<double>(width);
    double const H = static_cast<double>(height);
    std::int64_t const top = pixel(aurora.top * H);
    std::int64_t const h = std::max<std::int64_t>(pixel(H * aurora.bottom) - top, 4);
    std::int64_t const margin = wholePart(W * 0.08);
    double const hd = static_cast<double>(h);

    SeededRandom random(aurora.seed.value_or(1));
    for (std::int64_t band = 0; band < aurora.bands; ++band) {
        double const f = random.doubleIn(0.5, 0.95);
        double const mainCycles = random.doubleIn(1.5, 3.5);
        double const rippleCycles = random.doubleIn(5, 9);
        double const mainPhase = random.doubleIn(0, 2 * std::numbers::pi);
        double const ripplePhase = random.doubleIn(0, 2 * std::numbers::pi);
        std::uint64_t const noiseSeed = random.next();
        std::int64_t const x = wholePart(random.doubleIn(-0.1, 0.5) * W) - margin;
        std::int64_t const k = h / 6;
        std::int64_t const y = top + random.intIn(-k, k + 1);
        double const period = aurora.seconds * random.doubleIn(0.7, 1.3);
        double const phase = random.unit();
        double const sway = random.doubleIn(0.03, 0.07) * W;

        // At a width of 200 the margin is 16, so f = 0.5 gives 32 + 100 = 132.
        std::int64_t const w = 2 * margin + wholePart(f * W);
        // Each pixel is written at most once over transparency, where painting
        // a colour leaves exactly that colour: so it is stored directly.
        PixelCanvas canvas(w, h, RGBAColor::clear);
        RGBAColor const color = aurora.colors[static_cast<std::size_t>(band) % aurora.colors.size()];
        auto brighten = [](std::uint8_t c) { return roundedChannel(c + (255.0 - c) * 0.35); };
        RGBAColor const bright { brighten(color.r), brighten(color.g), brighten(color.b), color.a };
        double const wd = static_cast<double>(w);
        double const k1 = 2 * mainCycles * std::numbers::pi / wd;
        double const k2 = 2 * rippleCycles * std::numbers::pi / wd;
        for (std::int64_t column = 0; column < w; ++column) {
            double const cx = static_cast<double>(column);
            // The edge lies at 62 percent of the height, and two waves move it by up to 20 and 7
            // percent: at a height of 100 it stays between 35 and 89.
            double const edge = std::sin(k1 * cx + mainPhase) * hd * 0.2 + hd * 0.62 + std::sin(k2 * cx + ripplePhase) * hd * 0.07;
            // At least one pixel, as the ray's length is a divisor below.
            double const ray = std::max((SkyNoise::value(cx * 0.02, 0.5, noiseSeed) * 0.35 + 0.3) * hd, 1.0);
            double const brightness = SkyNoise::value(cx * 0.3, 0.5, noiseSeed + 1) * 0.55 + 0.45;
            std::int64_t const first = std::max<std::int64_t>(wholePart(edge - ray), 0);
            // Leaves one or two rows for the bright rim: with an edge at 62.3 the loop stops
            // before 64, so only row 63 lies below the edge.
            std::int64_t const end = std::min(wholePart(edge) + 2, h);
            if (first >= end)
                continue;
            double const e = std::min(1.0, static_cast<double>(std::min(column, w - 1 - column)) / (wd * 0.22));
            // Smoothstep, from 0 at the sides to 1 at 22 percent inward; e = 0.25 gives about
            // 0.156.
            double const fade = e * e * (3 - 2 * e);
            for (std::int64_t row = first; row < end; ++row) {
                double const j = static_cast<double>(row);
                bool const belowEdge = j >= edge;
                std::int64_t const level = belowEdge ? ditheredLevel(fade * 0.95, column, row, 4)
                                                     : auroraLevel(std::max((j - (edge - ray)) / ray, 0.0), fade, brightness, column, row);
                // A level is a quarter of the colour's own alpha: level 3 of 200 gives 150.
                auto const alpha = static_cast<std::uint8_t>(static_cast<double>(level) * color.a * 0.25);
                if (alpha != 0)
                    canvas.pixels[static_cast<std::size_t>(row * w + column)] = (belowEdge ? bright : color).withAlpha(alpha);
            }
        }
        bands.push_back({ std::move(canvas), x, y, period, phase, sway });
    }
    return bands;
}

// Paints slanted rays that widen from base toward 2.2 times base and fade toward their lower end.
std::vector<PixelOverlay> lightRayOverlays(PixelArtScene::LightRays const& rays, std::int64_t width, std::int64_t height)
{
    std::vector<PixelOverlay> overlays;
    if (rays.count <= 0)
        return overlays;
    double const W = static_cast<double>(width);
    double const H = static_cast<double>(height);
    double const slant = rays.slant.value_or(0.35);
    double const minX = rays.minX.value_or(0);
    double const maxX = rays.maxX.value_or(1);
    std::int64_t const narrowest = rays.minWidth ? std::max<std::int64_t>(1, *rays.minWidth) : 4;
    std::int64_t const widest = std::max(narrowest, rays.maxWidth.value_or(12));
    std::int64_t const length = std::max<std::int64_t>(wholePart(rays.length.value_or(0.8) * H), 1);
    std::int64_t const top = pixel(rays.top.value_or(0) * H);
    double const lengthRows = static_cast<double>(length);
    double const run = std::abs(slant) * lengthRows;
    // A negative slant moves the rows leftward as they go down, so the first is shifted right by
    // the full run: at -0.35 over 100 rows, left starts at 35 and ends near 0, still inside the
    // canvas.
    double const offset = slant < 0 ? lengthRows * -slant : 0;

    SeededRandom random(rays.seed.value_or(1));
    for (std::int64_t ray = 0; ray < rays.count; ++ray) {
        std::int64_t const base = random.intIn(narrowest, widest + 1);
        double const spot = random.doubleIn(minX, maxX);
        double const period = random.doubleIn(5, 10);
        double const phase = random.unit();
        // Room for the widest row and the full run: a base of 4 and a run of 35 give 43 + 2 = 45
        // columns.
        std::int64_t const cw = wholePart(static_cast<double>(base) * 2.2 + run) + 2;
        std::int64_t const x = wholePart(spot * W) - cw / 2;

        // Written directly, as the aurora's canvases are.
        PixelCanvas canvas(cw, length, RGBAColor::clear);
        for (std::int64_t row = 0; row < length; ++row) {
            double const t = static_cast<double>(row) / lengthRows;
            double const left = slant * static_cast<double>(row) + offset;
            double const span = (t * 1.2 + 1) * static_cast<double>(base);
            double const right = left + span;
            double const fadeDown = std::pow(1 - t, 1.3);
            double const soft = span * 0.3;
            std::int64_t const last = std::min(wholePart(right), cw - 1);
            for (std::int64_t column = std::max<std::int64_t>(wholePart(left), 0); column <= last; ++column) {
                double const c = static_cast<double>(column);
                double distance = std::min(right - c, c - left);
                // The sides ramp up over 30 percent of the span. Where that is one pixel or less,
                // the plain distance is kept, as dividing by it would not soften the edge.
                if (soft > 1)
                    distance /= soft;
                double const intensity = distance < 0 ? 0 : distance < 1 ? distance * fadeDown : fadeDown;
                auto const alpha = static_cast<std::uint8_t>(ditheredLevel(intensity, column, row, 3) * rays.color.a / 3);
                if (alpha != 0)
                    canvas.pixels[static_cast<std::size_t>(row * cw + column)] = rays.color.withAlpha(alpha);
            }
        }
        overlays.push_back({ std::move(canvas), x, top, period, phase, 0 });
    }
    return overlays;
}

std::vector<ShimmerPlacement> shimmerPlacements(PixelArtScene::Water const& water, std::int64_t width, std::int64_t height)
{
    std::vector<ShimmerPlacement> streaks;
    if (!water.shimmer)
        return streaks;
    auto const& shimmer = *water.shimmer;
    double const W = static_cast<double>(width);
    double const H = static_cast<double>(height);
    std::int64_t const top = pixel(water.top * H);
    std::int64_t const bottom = std::min(pixel(water.bottom.value_or(1) * H), height);
    std::int64_t const rows = bottom - top;
    if (rows < 2 || width < 1)
        return streaks;
    std::int64_t const left = pixel(water.minX.value_or(0) * W);
    std::int64_t const right = std::max(left + 1, pixel(water.maxX.value_or(1) * W));
    if (shimmer.count < 1)
        return streaks;

    SeededRandom random(water.seed ? *water.seed + 11 : 20);
    for (std::int64_t i = 0; i < shimmer.count; ++i) {
        // The power favours the upper rows. With 40 rows, a draw of 0.5 gives 0.435 * 39, so f is
        // 16, the streak lies 17 rows below top, and depth is 17 / 40 = 0.425.
        std::int64_t const f = wholePart(std::pow(random.unit(), 1.2) * static_cast<double>(rows - 1));
        std::int64_t const y = top + 1 + f;
        double const depth = static_cast<double>(f + 1) / static_cast<double>(rows);
        // Streaks can grow longer with depth: at 0.425 and the default length the factor is 6 *
        // 0.425 + 2 = 4.55, so a draw of 0.5 gives 2 + 1 = 3.
        std::int64_t const length = std::max<std::int64_t>(wholePart(random.unit() * (shimmer.length.value_or(6) * depth + 2)) + 1, 1);
        bool near = false;
        if (water.reflection)
            near = random.unit() < shimmer.nearReflection.value_or(0.5);
        std::int64_t x;
        if (near) {
            double const u = random.unit();
            // The strip around the reflection widens with depth, from little more than 35 percent
            // of its set width up to the full width, and u spreads the streaks evenly to both
            // sides of its centre.
            double const halfWidth = (depth * 0.65 + 0.35) * (water.reflection->width * W);
            x = wholePart(u * 2 * halfWidth - halfWidth + W * water.reflection->x);
        } else {
            x = random.intIn(left, right);
        }
        double const period = random.doubleIn(2, 5);
        double const phase = random.unit();
        streaks.push_back({ x, y, length, shimmer.color, period, phase });
    }
    return streaks;
}

std::vector<DrifterPlacement> drifterPlacements(PixelArtScene::Drifters const& entry, std::int64_t index, std::int64_t width, std::int64_t height)
{
    std::vector<DrifterPlacement> placements;
    if (entry.frames.empty() || entry.count < 1)
        return placements;
    auto const direction = entry.direction.value_or(PixelArtScene::Direction::right);
    bool const vertical = direction == PixelArtScene::Direction::up || direction == PixelArtScene::Direction::down;
    // Lanes lie across the direction of travel: columns for up and down, rows otherwise.
    double const axis = static_cast<double>(vertical ? width : height);
    std::int64_t const firstLane = pixel(entry.minLane * axis);
    std::int64_t const laneBound = std::max(firstLane + 1, pixel(axis * entry.maxLane));
    double variation = entry.speedVariation.value_or(0.15);
    // Negative values and NaN become 0. The cap of 0.9 keeps speed at 0.1 or more, so no drifter
    // stops or turns back; the default of 0.15 gives speeds from 0.85 to 1.15.
    variation = variation > 0 ? std::min(variation, 0.9) : 0;

    // Without a seed the entry's index provides one, so that two unseeded entries do not draw the
    // same numbers.
    SeededRandom random(entry.seed.value_or(static_cast<std::uint64_t>(index) + 1));
    auto const frameCount = static_cast<std::int64_t>(entry.frames.size());
    for (std::int64_t i = 0; i < entry.count; ++i) {
        std::int64_t const lane = random.intIn(firstLane, laneBound);
        double const startProgress = (random.doubleIn(0, 0.6) + static_cast<double>(i)) / static_cast<double>(entry.count);
        double const speed = random.doubleIn(-1, 1) * variation + 1;
        double const swayPhase = random.unit();
        placements.push_back({ index, i % frameCount, lane, startProgress, speed, swayPhase });
    }
    return placements;
}

}
