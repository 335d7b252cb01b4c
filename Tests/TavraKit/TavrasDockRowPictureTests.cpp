// Draws the Tavras Dock's row as the pointer sweeps along it, in the light
// appearance (left) and the dark one (right), to build/dock-row-sweep.png:
// one strip per pointer position (the red line), the glass with its
// outline strokes, icons as rounded squares, the wide widget slot in
// orange and separators as thin bars. Open it after changing the layout.
#include "TavraKit/TavrasDockGlassLook.hpp"
#include "TavraKit/TavrasDockLayout.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/ImageSource.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace tavras;
using Layout = TavrasDockLayout;

namespace {

// Finder, two apps, a wide widget, two apps, a separator, two folders, a
// separator, three files and the Trash: 14 places.
std::vector<double> const spans { 1, 1, 1, 3, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1 };
constexpr double tile = 36;
constexpr double magnified = 72;
constexpr double length = 900;
constexpr double stripHeight = 120;
constexpr int frames = 13;

Layout::Metrics const metrics { DockCalibration::tavrasDock(27) };

Layout at(std::optional<double> pointer)
{
    return Layout::layout(spans, tile, length, magnified, pointer, 0, metrics);
}

platform::GraphicsColor color(RGBAColor c)
{
    return { c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 };
}

void drawStrip(platform::DrawingContext& context, Layout const& layout, TavrasDockGlassLook const& look, bool dark, double x0, double y0, std::optional<double> pointer)
{
    context.setFillColor(dark ? platform::GraphicsColor { 0.12, 0.13, 0.16, 1 } : platform::GraphicsColor { 0.86, 0.88, 0.92, 1 });
    context.fill(platform::Rect { x0, y0, length, stripHeight });
    platform::Rect const glass { x0 + layout.glassStart, y0 + layout.edgeGap, layout.glassLength, layout.thickness };
    context.setFillColor(dark ? platform::GraphicsColor { 0.3, 0.32, 0.38, 0.7 } : platform::GraphicsColor { 1, 1, 1, 0.6 });
    context.fill(platform::Path::roundedRect(glass, look.cornerRadius, look.cornerRadius));
    // The resting glass's ends, for comparison.
    context.setStrokeColor({ 0.2, 0.6, 1, 0.8 });
    context.setLineWidth(1);
    for (double end : { layout.restingGlassStart, layout.restingGlassStart + layout.restingGlassLength }) {
        platform::Path mark;
        mark.moveTo({ x0 + end, y0 });
        mark.lineTo({ x0 + end, y0 + 4 });
        context.stroke(mark);
    }
    for (auto const& stroke : look.strokes(dark)) {
        double const inset = stroke.inset + stroke.width / 2;
        platform::Rect const r { glass.x + inset, glass.y + inset, glass.width - 2 * inset, glass.height - 2 * inset };
        double const radius = std::max(0.0, look.cornerRadius - inset);
        context.setStrokeColor(color(stroke.color));
        context.setLineWidth(stroke.width);
        context.stroke(platform::Path::roundedRect(r, radius, radius));
    }
    for (auto const& slot : layout.slots) {
        if (slot.iconSize <= 0) {
            context.setFillColor(dark ? platform::GraphicsColor { 1, 1, 1, 0.4 } : platform::GraphicsColor { 0, 0, 0, 0.3 });
            context.fill(platform::Rect { x0 + slot.mid() - 0.5, y0 + layout.iconBase, 1, layout.tileSize });
            continue;
        }
        double const width = slot.span > 1 ? slot.length - layout.iconGap * slot.iconSize / layout.tileSize : slot.iconSize;
        platform::Rect const icon { x0 + slot.mid() - width / 2, y0 + layout.iconBase, width, slot.iconSize };
        context.setFillColor(slot.span > 1 ? platform::GraphicsColor { 0.95, 0.55, 0.1, 0.9 } : platform::GraphicsColor { 0.2, 0.45, 0.9, 0.9 });
        context.fill(platform::Path::roundedRect(icon, slot.iconSize * 0.22, slot.iconSize * 0.22));
    }
    if (pointer) {
        context.setFillColor({ 0.95, 0.1, 0.1, 1 });
        context.fill(platform::Rect { x0 + *pointer - 0.5, y0, 1, stripHeight });
    }
}

}

TEST(TavrasDockRowPicture, SweepOfThePointer)
{
    auto const resting = at(std::nullopt);
    double const firstStart = resting.slots.front().start;
    double const lastEnd = resting.slots.back().end();
    double const inset = metrics.endInset(resting.tileSize);

    // In 0.25-point steps from well before the row to well after it: no slot
    // and no glass end jumps, the glass always holds the row with its end
    // room, and the slot under the pointer keeps the pointer at its resting
    // share.
    std::optional<Layout> previous;
    for (double pointer = firstStart - 150; pointer <= lastEnd + 150; pointer += 0.25) {
        auto const layout = at(pointer);
        SCOPED_TRACE(pointer);
        EXPECT_LE(layout.glassStart, layout.slots.front().start - inset + 1e-9);
        EXPECT_GE(layout.glassStart + layout.glassLength, layout.slots.back().end() + inset - 1e-9);
        EXPECT_LE(layout.glassStart, layout.restingGlassStart);
        EXPECT_GE(layout.glassStart + layout.glassLength, layout.restingGlassStart + layout.restingGlassLength - 1e-9);
        double const position = std::clamp(pointer, firstStart, lastEnd);
        if (auto index = resting.slot(position)) {
            auto const& before = resting.slots[static_cast<std::size_t>(*index)];
            auto const& after = layout.slots[static_cast<std::size_t>(*index)];
            EXPECT_NEAR((position - after.start) / after.length, (position - before.start) / before.length, 1e-9);
        }
        if (previous) {
            for (std::size_t i = 0; i < layout.slots.size(); ++i) {
                EXPECT_LT(std::abs(layout.slots[i].start - previous->slots[i].start), 1.0) << "slot " << i;
                EXPECT_LT(std::abs(layout.slots[i].iconSize - previous->slots[i].iconSize), 0.5) << "slot " << i;
            }
            EXPECT_LT(std::abs(layout.glassStart - previous->glassStart), 1.0);
            EXPECT_LT(std::abs(layout.glassLength - previous->glassLength), 1.0);
        }
        previous = layout;
    }

    TavrasDockSettings::Resolved settings;
    settings.outlineWidth = 1.0;
    auto const hairline = TavrasDockGlassLook::of(settings, resting.thickness);
    settings.outlineWidth = 2.0;
    auto const wide = TavrasDockGlassLook::of(settings, resting.thickness);

    auto context = platform::DrawingContext::bitmap(static_cast<int>(2 * length + 10), static_cast<int>(frames * stripHeight), true);
    ASSERT_TRUE(context);
    context->setFillColor({ 0.5, 0.5, 0.5, 1 });
    context->fill(platform::Rect { 0, 0, 2 * length + 10, frames * stripHeight });
    for (int frame = 0; frame < frames; ++frame) {
        // The top strip rests; the others sweep from before the row to after it.
        std::optional<double> pointer;
        if (frame > 0)
            pointer = firstStart - 40 + (lastEnd - firstStart + 80) * (frame - 1) / (frames - 2);
        auto const layout = at(pointer);
        double const y = (frames - 1 - frame) * stripHeight;
        // Half the strips in the hairline of the glass's own lines, half in the wide line.
        auto const& look = frame % 2 ? wide : hairline;
        drawStrip(*context, layout, look, false, 0, y, pointer);
        drawStrip(*context, layout, look, true, length + 10, y, pointer);
    }
    auto encoded = platform::encodePNG(*context->makeImage());
    ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
    std::ofstream(std::filesystem::path(TAVRAS_BUILD_DIR) / "dock-row-sweep.png", std::ios::binary) << std::get<std::string>(encoded);
}
