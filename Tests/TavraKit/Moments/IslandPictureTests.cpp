// Draws the island and the drop zone round the notch of every notched model
// and on a display without a notch, to be looked at after changing their
// geometry: build/moments/island-diagram.png. Each display gets two strips
// of its top 260 points. The first: the notch (black), the decoration frame
// (magenta), the open, short, wings and notch shapes (blue, green, orange,
// yellow outlines) with their content (filled) and their enter (solid) and
// stay (faint) hover areas. The second: a moment card under the menu bar
// icon (white), and the drop zone at rest (cyan), peeking at closeness 0.5
// (teal) and open with three tiles (pink). island-detail.png shows the
// first model's island enlarged.
#include "TavraKit/Moments/DropApproach.hpp"
#include "TavraKit/Moments/DropZoneLayout.hpp"
#include "TavraKit/Moments/IslandLayout.hpp"
#include "TavraKit/Moments/MomentPlacement.hpp"
#include "TavraKit/NotchGeometry.hpp"
#include "TavraKit/NotchModel.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/EnumTable.hpp"
#include "Platform/ImageSource.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numbers>

using namespace tavras;
using Shape = IslandGeometry::Shape;
using platform::GraphicsColor;

namespace {

// Lengths are in points and y grows upwards, so a display's top edge is its maxY. A strip of 260
// points takes 156 pixels in the diagram at the scale of 0.6.
constexpr double strip = 260;
constexpr double scale = 0.6;
// Used where there is no notch; with one, the bar is drawn as tall as the notch.
constexpr double menuBarHeight = 24;

// One display to draw. The name is borrowed, not copied, and later read as a null-terminated text,
// so that text must outlive the panel. An empty notch means no island, and a drop zone that hangs
// from the menu bar icon.
struct Panel {
    char const* name;
    DockRect display;
    std::optional<DockRect> notch;
};

platform::Rect rect(DockRect const& r)
{
    return { r.minX, r.minY, r.width, r.height };
}

// The island's outline: square where it meets the top, rounded below.
platform::Path hanging(DockRect const& r, double radius)
{
    // Limits the radius so that both arcs fit: a shape 40 wide and 30 tall asked for 24 gets 20,
    // half its width. A shape of no height gets 0 and collapses to a line.
    double const c = std::min({ radius, r.width / 2, r.height });
    platform::Path path;
    path.moveTo({ r.minX, r.maxY() });
    path.lineTo({ r.minX, r.minY + c });
    // Angles grow counterclockwise with y upwards: this arc runs from the left (pi) to the bottom
    // (1.5 pi) and the next from the bottom to the right, so the path goes down, across and up
    // again without a break.
    path.addArc({ r.minX + c, r.minY + c }, c, std::numbers::pi, 1.5 * std::numbers::pi, false);
    path.lineTo({ r.maxX() - c, r.minY });
    path.addArc({ r.maxX() - c, r.minY + c }, c, 1.5 * std::numbers::pi, 2 * std::numbers::pi, false);
    path.lineTo({ r.maxX(), r.maxY() });
    path.closeSubpath();
    return path;
}

void outline(platform::DrawingContext& context, DockRect const& r, GraphicsColor color, double width)
{
    context.setStrokeColor(color);
    context.setLineWidth(width);
    context.stroke(platform::Path::rect(rect(r)));
}

// The colour comes in by value, so the caller's own keeps its alpha and can be faded again.
GraphicsColor faded(GraphicsColor color, double alpha)
{
    color.alpha = alpha;
    return color;
}

// The display's top strip, with its menu bar; returns the bar's bottom.
double backdrop(platform::DrawingContext& context, Panel const& panel)
{
    auto const& d = panel.display;
    context.setFillColor({ 0.16, 0.18, 0.24, 1 });
    context.fill(rect({ d.minX, d.maxY() - strip, d.width, strip }));
    double const bar = panel.notch ? panel.notch->height : menuBarHeight;
    context.setFillColor({ 0.3, 0.32, 0.38, 1 });
    context.fill(rect({ d.minX, d.maxY() - bar, d.width, bar }));
    return d.maxY() - bar;
}

// A failed ASSERT returns from this function alone, which is why it must return void. The test
// goes on after it and still restores the context.
void drawIsland(platform::DrawingContext& context, Panel const& panel)
{
    backdrop(context, panel);
    // The strip and its menu bar are painted by now, so a display without a notch still shows
    // them.
    if (!panel.notch)
        return;
    auto const& notch = *panel.notch;
    struct Styled {
        Shape shape;
        GraphicsColor color;
    };
    // The order is the painting order: where shapes overlap, the later one lies on top.
    for (auto const& [shape, color] : { Styled { Shape::open, { 0.3, 0.55, 1, 1 } }, Styled { Shape::shortBar, { 0.3, 0.9, 0.45, 1 } },
             Styled { Shape::wings, { 1, 0.6, 0.2, 1 } }, Styled { Shape::notch, { 1, 0.9, 0.2, 1 } } }) {
        auto const frame = IslandGeometry::frame(shape, notch, panel.display);
        // Compared exactly, without a tolerance: a frame that ends a fraction of a point off the
        // display's top edge fails.
        ASSERT_EQ(frame.maxY(), panel.display.maxY());
        context.setFillColor(faded(color, 0.22));
        context.fill(rect(IslandLayout::contentRect(shape, frame, notch)));
        // The fainter stay outline goes first, so the enter outline remains visible where the two
        // meet.
        outline(context, IslandLayout::hoverStay(frame), faded(color, 0.35), 1);
        outline(context, IslandLayout::hoverEnter(frame), faded(color, 0.8), 1);
        context.setStrokeColor(color);
        context.setLineWidth(2.5);
        context.stroke(hanging(frame, IslandGeometry::cornerRadius(shape, notch)));
    }
    // The notch covers the fills and outlines behind it, as on the real display. The decoration
    // frame comes later and stays in view.
    context.setFillColor({ 0, 0, 0, 1 });
    context.fill(hanging(notch, IslandGeometry::cornerRadius(Shape::notch, notch)));
    auto const art = NotchGeometry::artFrame(notch);
    ASSERT_EQ(art.maxY(), panel.display.maxY());
    outline(context, art, { 1, 0.2, 0.9, 1 }, 2);
}

void drawDropAndCard(platform::DrawingContext& context, Panel const& panel)
{
    double const barBottom = backdrop(context, panel);
    auto const& d = panel.display;
    // The menu bar icon, 140 points from the right edge.
    DockRect const icon { d.maxX() - 152, barBottom + 2, 24, 20 };
    context.setFillColor({ 0.95, 0.95, 0.95, 1 });
    context.fill(rect(icon));

    // The frames below come from this one anchor, so whichever way it is made, its top is the line
    // they must share.
    auto const anchor = panel.notch ? DropAnchor::fromNotch(*panel.notch, d) : DropAnchor::icon(icon, barBottom, d);
    auto const rest = anchor.restFrame();
    auto const open = DropZoneLayout::frame(anchor, 3);
    // Worked out from the rest and open frames, so both are needed first.
    auto const peek = DropApproach::frame(0.5, rest, open);
    for (auto const& zone : { rest, peek, open })
        ASSERT_EQ(zone.maxY(), anchor.top);

    context.setFillColor({ 0.05, 0.05, 0.06, 0.9 });
    context.fill(hanging(open, 24));
    context.setStrokeColor({ 1, 0.45, 0.7, 1 });
    context.setLineWidth(2.5);
    context.stroke(hanging(open, 24));
    // Three tiles leave two gaps between them and a padding at each end; the rest of the width is
    // shared equally. This repeats the layout's arithmetic, so the target check below notices when
    // the two drift apart.
    double const tileWidth = (open.width - 2 * DropZoneLayout::padding - 2 * DropZoneLayout::spacing) / 3;
    for (int i = 0; i < 3; ++i) {
        DockRect const tile { open.minX + DropZoneLayout::padding + i * (tileWidth + DropZoneLayout::spacing), open.minY + DropZoneLayout::padding,
            tileWidth, DropZoneLayout::tileHeight };
        // Each tile's middle picks that tile.
        ASSERT_EQ(DropZoneLayout::target(tile.midX(), open, 3), i);
        context.setFillColor({ 1, 0.45, 0.7, 0.35 });
        context.fill(platform::Path::roundedRect(rect(tile), 12, 12));
    }
    context.setStrokeColor({ 0.2, 0.85, 0.75, 1 });
    context.setLineWidth(2);
    context.stroke(hanging(peek, 16));
    // A rest frame of no height is drawn as a box 2 points tall, from 1 below its edge to 1 above,
    // so that it can be seen.
    outline(context, rest.height > 0 ? rest : DockRect { rest.minX, rest.minY - 1, rest.width, 2 }, { 0.3, 0.95, 1, 1 }, 2);
    // Painted after the zone, so that the notch hides the part of the zone behind it.
    if (panel.notch) {
        context.setFillColor({ 0, 0, 0, 1 });
        context.fill(hanging(*panel.notch, IslandGeometry::cornerRadius(Shape::notch, *panel.notch)));
    }
    // The icon's place is given as the distance from the display's right edge to its middle: 152 -
    // 12 = 140 points. The 6 is the gap under the menu bar, which the next check confirms.
    auto const card = MomentPlacement::card({ 300, 64 }, d, barBottom, d.maxX() - icon.midX(), 0, 6, 8);
    ASSERT_EQ(card.maxY(), barBottom - 6);
    context.setFillColor({ 0.05, 0.05, 0.06, 0.95 });
    context.fill(platform::Path::roundedRect(rect(card), 16, 16));
    context.setStrokeColor({ 1, 1, 1, 0.6 });
    context.setLineWidth(1);
    context.stroke(platform::Path::roundedRect(rect(card), 16, 16));
}

void writePNG(platform::DrawingContext const& context, char const* name)
{
    auto const folder = std::filesystem::path(TAVRAS_BUILD_DIR) / "moments";
    std::filesystem::create_directories(folder);
    auto encoded = platform::encodePNG(*context.makeImage());
    // If encoding failed, the variant holds no string and std::get would throw, so the failure is
    // reported here, before the file is opened.
    ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
    std::ofstream(folder / name, std::ios::binary) << std::get<std::string>(encoded);
}

}

TEST(IslandPictures, EveryNotchModelAndAPlainDisplay)
{
    std::vector<Panel> panels;
    // Rebuilds each model's notch from the values reported for it on its default display. One must
    // be found each time; the enlarged picture at the end reads the first panel's notch without
    // asking again.
    for (auto model : platform::allCases<NotchModel>()) {
        auto const size = defaultDisplay(model);
        DockRect const display { 0, 0, size.width, size.height };
        auto const r = reported(model, display);
        panels.push_back({ platform::rawValue(model).data(), display, NotchGeometry::notch(display, r.safeAreaTop, r.leftAreaWidth, r.rightAreaWidth) });
        ASSERT_TRUE(panels.back().notch);
    }
    // No safe area at the top and no widths beside a notch must come out as no notch.
    panels.push_back({ "plain", { 0, 0, 1920, 1080 }, NotchGeometry::notch({ 0, 0, 1920, 1080 }, 0, std::nullopt, std::nullopt) });
    ASSERT_FALSE(panels.back().notch);

    double width = 0;
    for (auto const& panel : panels)
        width = std::max(width, panel.display.width);
    double const gap = 12;
    // Two strips for each display, each with a gap below it: four panels would take 4 * 2 * 272 =
    // 2176 points, or 1305 pixels once scaled and cut to a whole number.
    double const height = panels.size() * 2 * (strip + gap);
    auto context = platform::DrawingContext::bitmap(static_cast<int>(width * scale), static_cast<int>(height * scale), true);
    ASSERT_TRUE(context);
    context->setFillColor({ 0.03, 0.03, 0.04, 1 });
    // Painted before the scaling, so this rectangle is in pixels. What follows is in points.
    context->fill(platform::Rect { 0, 0, width * scale, height * scale });
    context->scale(scale, scale);

    // Strips from the top down: each display's top edge meets its strip's top.
    double top = height;
    for (auto const& panel : panels) {
        SCOPED_TRACE(panel.name);
        for (int row = 0; row < 2; ++row) {
            // Confines the clip and the shift to one strip; without the restore below they would
            // add up from strip to strip.
            context->save();
            // The clip comes before the shift, while coordinates still count from the page's
            // corner. It cuts off what a drawing puts outside its strip.
            context->clip(platform::Rect { 0, top - strip, width, strip });
            // With top at 2176 and a display 1080 points tall the shift is 1096, which lifts the
            // display's top edge to 2176.
            context->translate(0, top - panel.display.maxY());
            if (row == 0)
                drawIsland(*context, panel);
            else
                drawDropAndCard(*context, panel);
            context->setFillColor({ 1, 1, 1, 0.85 });
            platform::TextStyle label;
            label.font.size = 26;
            context->drawText(std::string(panel.name) + (row == 1 ? " · card and drop zone" : panel.notch ? " · island" : " · no notch, no island"), label,
                { panel.display.minX + 16, panel.display.maxY() - strip + 16 });
            context->restore();
            top -= strip + gap;
        }
    }

    writePNG(*context, "island-diagram.png");

    // The first model's island at four times the size, round its notch.
    auto const& first = panels.front();
    double const zoom = 4;
    // Reaches 250 points to each side of the notch's middle and 170 down from the top, which makes
    // 2000 by 680 pixels.
    DockRect const around { first.notch->midX() - 250, first.display.maxY() - 170, 500, 170 };
    auto detail = platform::DrawingContext::bitmap(static_cast<int>(around.width * zoom), static_cast<int>(around.height * zoom), true);
    ASSERT_TRUE(detail);
    detail->scale(zoom, zoom);
    // Comes after the scaling, so it counts in points. It brings the area's lower left corner to
    // the bitmap's origin.
    detail->translate(-around.minX, -around.minY);
    drawIsland(*detail, first);
    writePNG(*detail, "island-detail.png");
}
