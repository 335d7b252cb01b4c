// Draws the Dock's extras on scaled-down screens to build/dock-extras.png:
// top row a bottom Dock, middle row a left Dock, each with its widgets at
// both ends (full on the left, squeezed to compact on the right; start
// widgets green and labelled S, end widgets orange and labelled E, compact
// ones pale) and a window preview panel (white) with its reach (blue); the
// bottom row windows before clearing (red outlines) and after (green), for
// a bottom and a left strip, and an icon card (white) under its icon with
// the grown areas (grey) and the bridge (blue). Open it after changing any
// of them.
#include "TavraKit/Moments/IconCardHover.hpp"
#include "TavraKit/PreviewPlacement.hpp"
#include "TavraKit/WindowClearanceRule.hpp"
#include "TavraKit/Widgets/DockWidgetLayout.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/TextLayout.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tavras;
namespace Layout = DockWidgetLayout;

namespace {

constexpr double scale = 0.5;
constexpr double pad = 12;
DockRect const screen { 0, 0, 1440, 900 };
constexpr double panelWidth = 1440 * scale + pad;
constexpr double panelHeight = 900 * scale + pad;

struct Panel {
    platform::DrawingContext& context;
    double x0;
    double y0;

    platform::Rect map(DockRect r) const
    {
        return { x0 + r.minX * scale, y0 + r.minY * scale, r.width * scale, r.height * scale };
    }
    void fill(DockRect r, platform::GraphicsColor color, double corner = 0) const
    {
        context.setFillColor(color);
        context.fill(platform::Path::roundedRect(map(r), corner * scale, corner * scale));
    }
    void outline(DockRect r, platform::GraphicsColor color, double width = 1.5) const
    {
        context.setStrokeColor(color);
        context.setLineWidth(width);
        context.stroke(platform::Path::rect(map(r)));
    }
    void label(std::string const& text, DockRect r, platform::GraphicsColor color) const
    {
        platform::TextStyle style;
        style.font = platform::FontSpec::heavySans(11);
        auto const metrics = platform::measureText(text, style);
        auto const box = map(r);
        context.setFillColor(color);
        context.drawText(text, style, platform::originCenteringInk(metrics, { box.x + box.width / 2, box.y + box.height / 2 }));
    }
    void screenBackground() const
    {
        fill(screen, { 0.22, 0.25, 0.32, 1 });
    }
};

struct DockScene {
    DockGlass glass;
    std::vector<Layout::Lengths> lengths;
    std::vector<DockEnd> sides;
    DockRect anchor;
    double panelWidth;
    double panelHeight;
};

constexpr double reach = 28.8;

void drawDock(Panel const& panel, DockScene const& scene)
{
    panel.screenBackground();
    auto const glass = scene.glass;
    // The room kept free for magnified tiles, then the glass.
    DockRect const grown = glass.orientation == DockOrientation::bottom
        ? DockRect { glass.minX - reach, glass.minY, glass.width + 2 * reach, glass.height }
        : DockRect { glass.minX, glass.minY - reach, glass.width, glass.height + 2 * reach };
    panel.outline(grown, { 1, 1, 1, 0.25 }, 1);
    panel.fill(glass.rect(), { 0.85, 0.9, 1, 0.55 }, 16);
    auto const placed = Layout::place(scene.lengths, scene.sides, glass, screen, reach);
    int starts = 0;
    int ends = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i])
            continue;
        bool const atStart = i < scene.sides.size() && scene.sides[i] == DockEnd::start;
        auto const name = (atStart ? "S" + std::to_string(++starts) : "E" + std::to_string(++ends)) + (placed[i]->compact ? "c" : "");
        platform::GraphicsColor const color = atStart ? platform::GraphicsColor { 0.2, 0.75, 0.35, placed[i]->compact ? 0.5 : 1 }
                                                      : platform::GraphicsColor { 0.95, 0.55, 0.1, placed[i]->compact ? 0.5 : 1 };
        panel.fill(placed[i]->frame, color, 6);
        panel.label(name, placed[i]->frame, { 0, 0, 0, 1 });
    }
    auto const frame = PreviewPlacement::frame(scene.panelWidth, scene.panelHeight, scene.anchor, glass.orientation, screen, 8);
    panel.fill(PreviewPlacement::reach(frame, scene.anchor, glass.orientation), { 0.3, 0.55, 1, 0.35 });
    panel.fill(frame, { 1, 1, 1, 0.9 }, 10);
    panel.fill(scene.anchor, { 0.2, 0.45, 0.9, 1 }, 10);
}

void drawClearance(Panel const& panel, DockRect strip, DockOrientation edge, std::vector<DockRect> const& windows)
{
    panel.screenBackground();
    DockRect const visible { 0, 0, 1440, 875 };
    panel.fill(strip, { 0.85, 0.9, 1, 0.55 }, 16);
    for (auto const& window : windows) {
        if (auto cleared = WindowClearanceRule::cleared(window, visible, strip, edge, false))
            panel.fill(*cleared, { 0.2, 0.75, 0.35, 0.45 });
        panel.outline(window, { 1, 0.25, 0.25, 1 }, 2);
    }
}

void drawCard(Panel const& panel, DockRect icon, DockRect card)
{
    panel.fill(IconCardHover::entering(icon), { 0.7, 0.7, 0.7, 0.6 });
    panel.fill({ card.minX - 4, card.minY - 4, card.width + 8, card.height + 8 }, { 0.7, 0.7, 0.7, 0.6 });
    panel.fill(IconCardHover::bridge(icon, card), { 0.3, 0.55, 1, 0.6 });
    panel.fill(card, { 1, 1, 1, 0.95 }, 8);
    panel.fill(icon, { 0.95, 0.8, 0.2, 1 }, 4);
}

}

TEST(DockExtrasPicture, DocksWidgetsPreviewsCardsAndClearing)
{
    std::vector<Layout::Lengths> const rowLengths { { 150, 60 }, { 110, 44 }, { 130, 52 }, { 90, 36 }, { 200, 120 } };
    std::vector<DockEnd> const rowSides { DockEnd::start, DockEnd::end, DockEnd::start, DockEnd::end, DockEnd::start };
    std::vector<Layout::Lengths> const sideLengths { { 70, 30 }, { 80, 32 }, { 60, 24 }, { 50, 20 } };
    std::vector<DockEnd> const sideSides { DockEnd::start, DockEnd::end, DockEnd::start };
    // The squeezed bottom Dock drops its third start widget; its end misses
    // the full row by less than a point.
    DockScene const scenes[] = {
        { { 420, 4, 600, 64, 16, DockOrientation::bottom }, { rowLengths.begin(), rowLengths.end() - 1 }, rowSides, { 600, 12, 48, 48 }, 400, 240 },
        { { 250, 4, 940, 64, 16, DockOrientation::bottom }, rowLengths, rowSides, { 272, 12, 48, 48 }, 400, 240 },
        { { 4, 200, 64, 500, 16, DockOrientation::left }, sideLengths, sideSides, { 12, 400, 48, 48 }, 300, 200 },
        { { 4, 120, 64, 660, 16, DockOrientation::left }, sideLengths, sideSides, { 12, 700, 48, 48 }, 300, 200 },
    };
    // Every placed widget lies on the Dock's line, beyond the glass's end
    // pushed out by the reach and the clearance, on its own side, and inside
    // the screen less the margin.
    for (auto const& scene : scenes) {
        auto const& g = scene.glass;
        auto const placed = Layout::place(scene.lengths, scene.sides, g, screen, reach);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (!placed[i])
                continue;
            SCOPED_TRACE(i);
            auto const f = placed[i]->frame;
            bool const atStart = i < scene.sides.size() && scene.sides[i] == DockEnd::start;
            double const keep = reach + Layout::clearance - 1e-9;
            if (g.orientation == DockOrientation::bottom) {
                EXPECT_TRUE(atStart ? f.maxX() <= g.minX - keep : f.minX >= g.maxX() + keep);
                EXPECT_GE(f.minX, screen.minX + Layout::margin - 1e-9);
                EXPECT_LE(f.maxX(), screen.maxX() - Layout::margin + 1e-9);
                EXPECT_NEAR(f.midY(), g.minY + g.height / 2, 1e-9);
            } else {
                EXPECT_TRUE(atStart ? f.minY >= g.maxY() + keep : f.maxY() <= g.minY - keep);
                EXPECT_GE(f.minY, screen.minY + Layout::margin - 1e-9);
                EXPECT_LE(f.maxY(), screen.maxY() - Layout::margin + 1e-9);
                EXPECT_NEAR(f.midX(), g.minX + g.width / 2, 1e-9);
            }
        }
    }

    auto context = platform::DrawingContext::bitmap(static_cast<int>(2 * panelWidth + pad), static_cast<int>(3 * panelHeight + pad), true);
    ASSERT_TRUE(context);
    context->setFillColor({ 0.1, 0.1, 0.12, 1 });
    context->fill(platform::Rect { 0, 0, 2 * panelWidth + pad, 3 * panelHeight + pad });
    // y grows upwards: the top row is the highest.
    for (int i = 0; i < 4; ++i)
        drawDock(Panel { *context, pad + (i % 2) * panelWidth, pad + (2 - i / 2) * panelHeight }, scenes[i]);
    Panel const bottomClear { *context, pad, pad };
    drawClearance(bottomClear, { 400, 0, 640, 80 }, DockOrientation::bottom,
        { { 0, 0, 720, 437.5 }, { 740, 10, 700, 865 }, { 200, 500, 400, 300 } });
    Panel const leftClear { *context, pad + panelWidth, pad };
    drawClearance(leftClear, { 0, 200, 80, 500 }, DockOrientation::left, { { 0, 0, 720, 875 }, { 720, 0, 720, 875 } });
    drawCard(leftClear, { 1000, 850, 30, 22 }, { 940, 640, 200, 180 });

    auto encoded = platform::encodePNG(*context->makeImage());
    ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
    std::ofstream(std::filesystem::path(TAVRAS_BUILD_DIR) / "dock-extras.png", std::ios::binary) << std::get<std::string>(encoded);
}
