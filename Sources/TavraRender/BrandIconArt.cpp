/*
 * Draws the app icon and its variants into square bitmaps and writes them as PNG files. The full
 * icon is made by image in 1024-unit canvas coordinates: first the shadow, then the clipped
 * gradient face and rim, then the letter. The mark and plateLayer functions paint the same ribbon
 * under a different mapping. Both the image sets and writeIconset take their sizes from
 * iconsetSizes. The bitmaps start with y up, while the letter's design has y down, so the letter
 * is painted after a flip.
 */
#include "TavraRender/BrandIconArt.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/TextLayout.hpp"
#include "TavraRender/BrandIconError.hpp"
#include "TavraRender/RibbonT.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavras::BrandIconArt {

namespace {

using platform::DrawingContext;
using platform::Point;
using platform::Rect;

// Centred in the canvas with 100 units free on each side (100 + 824 + 100 = 1024), which leaves
// room for the shadow and lets the same path serve before and after the flip.
constexpr Rect plateRect { 100, 100, 824, 824 };
// The letter's design square maps its (10, 10, 80, 80) onto the plate.
constexpr Rect letterRect { 10, 10, 80, 80 };
// The gradient's axis in design units with y down, from the lower left to the upper right.
constexpr Point strokeStart { 20, 80 };
constexpr Point strokeEnd { 85, 20 };
constexpr platform::GradientExtension bothEnds { true, true };

// The ribbon as a clip with the letter's gradient painted through it.
void paintRibbon(DrawingContext& context, RibbonT::Colourway const& colours)
{
    context.save();
    context.setStrokeStyle(RibbonT::ribbonStroke());
    context.strokeWithLinearGradient(RibbonT::spine(), RibbonT::gradient(colours.stroke), strokeStart, strokeEnd, bothEnds);
    context.restore();
}

std::optional<DrawingContext> squareBitmap(int pixels)
{
    auto context = DrawingContext::bitmap(pixels, pixels);
    if (context)
        context->setInterpolation(true);
    return context;
}

// Maps y to side - y. Must come before any scaling when side is in pixels.
void flip(DrawingContext& context, double side)
{
    context.translate(0, side);
    context.scale(1, -1);
}

platform::ImageSet imageSet(bool dark, bool devBand)
{
    // Every picture is entered at 512 points whatever its pixel count, so the pictures differ only
    // in density.
    platform::ImageSet set { { 512, 512 }, {} };
    for (auto const& entry : iconsetSizes()) {
        auto picture = image(entry.pixels, dark);
        // If the band cannot be drawn, the picture becomes null and is left out, never added
        // without its band.
        if (picture && devBand)
            picture = withDevBand(*picture);
        if (picture)
            set.representations.push_back({ picture, set.size });
    }
    return set;
}

}

std::array<IconsetEntry, 10> const& iconsetSizes()
{
    static std::array<IconsetEntry, 10> const entries = [] {
        std::array<IconsetEntry, 10> list;
        std::size_t i = 0;
        for (int n : { 16, 32, 128, 256, 512 }) {
            auto const base = "icon_" + std::to_string(n) + "x" + std::to_string(n);
            list[i++] = { base + ".png", n };
            list[i++] = { base + "@2x.png", 2 * n };
        }
        return list;
    }();
    return entries;
}

platform::Path squircle(Rect rect)
{
    double const a = rect.width / 2, b = rect.height / 2;
    double const midX = rect.midX(), midY = rect.midY();
    // The power 0.4 is 2/5, for exponent 5. It is taken of the absolute value and the sign put
    // back, since a negative base would give NaN. At 45 degrees it turns 0.707 into about 0.871,
    // which pushes the corners outwards.
    auto superellipse = [](double v) { return std::copysign(std::pow(std::abs(v), 0.4), v); };
    platform::Path path;
    path.moveTo({ midX + a, midY });
    for (int i = 1; i <= 360; ++i) {
        double const t = i / 360.0 * 2 * std::numbers::pi;
        path.lineTo({ midX + superellipse(std::cos(t)) * a, midY + superellipse(std::sin(t)) * b });
    }
    path.closeSubpath();
    return path;
}

platform::ImageHandle image(int pixels, bool dark)
{
    auto context = squareBitmap(pixels);
    if (!context)
        return nullptr;
    auto const& colours = RibbonT::colourway(dark);
    double const s = pixels / canvas;
    context->scale(s, s);
    auto const plate = squircle(plateRect);

    // The grey only casts the shadow; the face covers it.
    context->save();
    // Offset and blur are scaled by hand: at 512 pixels s is 0.5, giving -5 and 12. With y still
    // up, the negative offset drops the shadow downwards.
    context->setShadow({ 0, -10 * s }, 24 * s, { 0, 0, 0, 0.32 });
    context->setFillColor(platform::grayColor(0.5));
    context->fill(plate);
    context->restore();

    context->save();
    flip(*context, canvas);
    context->clip(plate);
    context->drawLinearGradient(RibbonT::gradient(colours.background), { plateRect.x, plateRect.y }, { plateRect.maxX(), plateRect.maxY() });
    // The clip keeps the inner half of the rim; at least two device pixels.
    context->setStrokeColor(RibbonT::color(colours.edge));
    // Small icons get a thicker rim in canvas units: at 64 pixels s is 1/16, so the width is 32
    // units, while at 1024 it is 5.
    context->setLineWidth(std::max(2 / s, 5.0));
    context->stroke(plate);

    // Together these steps scale by 824 / 80 = 10.3 and take design point (10, 10) to (100, 100)
    // and (90, 90) to (924, 924).
    context->translate(plateRect.x, plateRect.y);
    context->scale(plateRect.width / letterRect.width, plateRect.height / letterRect.height);
    context->translate(-letterRect.x, -letterRect.y);
    paintRibbon(*context, colours);
    context->restore();
    return context->makeImage();
}

platform::ImageHandle mark(int pixels, bool dark)
{
    auto context = squareBitmap(pixels);
    if (!context)
        return nullptr;
    auto const bounds = platform::strokeBounds(RibbonT::spine(), RibbonT::ribbonStroke());
    double const side = std::max(bounds.width, bounds.height);
    // A square around the middle of the stroked outline, as long as its longer side, so the
    // shorter direction gets equal margins and nothing is stretched.
    Rect const square { bounds.midX() - side / 2, bounds.midY() - side / 2, side, side };
    flip(*context, pixels);
    context->scale(pixels / side, pixels / side);
    context->translate(-square.x, -square.y);
    paintRibbon(*context, RibbonT::colourway(dark));
    return context->makeImage();
}

platform::ImageHandle plateLayer(int pixels, bool dark)
{
    auto context = squareBitmap(pixels);
    if (!context)
        return nullptr;
    flip(*context, pixels);
    // Here the whole bitmap stands for the plate, so the 80 design units span all the pixels.
    context->scale(pixels / letterRect.width, pixels / letterRect.height);
    context->translate(-letterRect.x, -letterRect.y);
    paintRibbon(*context, RibbonT::colourway(dark));
    return context->makeImage();
}

platform::ImageSet appImage(bool dark) { return imageSet(dark, false); }

platform::ImageSet devAppImage(bool dark) { return imageSet(dark, true); }

platform::ImageHandle withDevBand(platform::Image const& picture)
{
    // The width alone sets the size of the copy, so the picture is expected to be square.
    int const w = picture.width;
    auto context = DrawingContext::bitmap(w, w);
    if (!context)
        return nullptr;
    double const side = w;
    context->draw(picture, { 0, 0, side, side });
    // There is no flip here, so y counts from the bottom: at 100 pixels the band spans 13 to 35 in
    // height and 10 to 90 across.
    Rect const band { 0.1 * side, 0.13 * side, 0.8 * side, 0.22 * side };
    context->setFillColor({ 1.0, 0.45, 0.0, 1 });
    context->fill(platform::Path::roundedRect(band, 0.05 * side, 0.05 * side));
    if (w >= 32) {
        platform::TextStyle const style { platform::FontSpec::heavySans(0.15 * side), 0.01 * side, std::nullopt, platform::Ellipsis::none };
        auto const metrics = platform::measureText("DEV", style);
        context->setFillColor({ 1, 1, 1, 1 });
        // Centred by the letters' ink and not by the line box, so they sit in the middle of the
        // band.
        context->drawText("DEV", style, platform::originCenteringInk(metrics, { band.midX(), band.midY() }));
    }
    return context->makeImage();
}

void writeIconset(std::filesystem::path const& folder, bool dark)
{
    std::filesystem::create_directories(folder);
    for (auto const& entry : iconsetSizes()) {
        auto const picture = image(entry.pixels, dark);
        // Unlike the image sets, which skip a size, a missing picture ends the whole export.
        if (!picture)
            throw BrandIconError::drawing(entry.pixels);
        writePNG(*picture, folder / entry.name);
    }
}

void writePNG(platform::Image const& picture, std::filesystem::path const& file)
{
    auto const encoded = platform::encodePNG(picture);
    auto const* bytes = std::get_if<std::string>(&encoded);
    if (!bytes)
        throw BrandIconError::writing(file);
    try {
        platform::writeAtomically(file, *bytes);
    } catch (std::exception const&) {
        // Callers see one error type for encoding and storing alike; the cause from the file
        // system is not carried along.
        throw BrandIconError::writing(file);
    }
}

}
