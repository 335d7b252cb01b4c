/*
 * Renders Dock toppers and the garland layout into two picture sheets to be judged by eye; the one
 * assertion is that a bitmap could be made. topperFrame() puts a turned glass plate and the topper
 * view under one root and samples that tree at a chosen moment. The garland test does without the
 * view and draws what DockGarland computes: outline, swags, ends and ornament spots.
 */
#include "TavraRender/DockTopperView.hpp"

#include "ContactSheet.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "TavraKit/DockGarland.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockOrientationPlace.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
using Topper = DockDecoration::Topper;
using Placement = DockDecoration::TopperPlacement;
using platform::MediaClock::now;

namespace {

RGBAColor const rose { 230, 120, 160, 255 };

// The topper over a dark desktop and the glass it sits on; `glass` in the
// upright frame of a bottom Dock.
platform::ImageHandle topperFrame(Topper topper, Placement placement, platform::Rect glass, platform::Size upright, DockOrientation orientation,
    double episodeSeconds)
{
    // The upright size is swapped for a side Dock: 640 by 160 becomes a 160 by 640 frame. The
    // glass isn't swapped, since place() turns the plate and show() receives the orientation along
    // with the same upright rectangle.
    bool const vertical = isVertical(orientation);
    platform::Rect const frame { 0, 0, vertical ? upright.height : upright.width, vertical ? upright.width : upright.height };
    auto view = DockTopperView::make(frame, DockArtRandom::seeded(3));
    auto root = platform::Layer::make();
    root->setBounds(frame);
    root->setBackgroundColor(platform::GraphicsColor { 0.1, 0.14, 0.22, 1 });
    auto plate = platform::Layer::make();
    place(orientation, *plate, { 0, 0, frame.width, frame.height });
    auto shape = platform::ShapeLayer::make();
    shape->setPath(platform::Path::roundedRect(glass, 20, 20));
    shape->setFillColor(platform::GraphicsColor { 0.75, 0.8, 0.9, 0.35 });
    shape->setStrokeColor(platform::GraphicsColor { 1, 1, 1, 0.4 });
    plate->addSublayer(shape);
    root->addSublayer(plate);
    root->addSublayer(view->layer());
    view->show(topper, placement, rose, glass, 20, 2, orientation);
    view->close();
    // The time is read before playMove() so that episodeSeconds counts from the start of the move.
    // The tree is then sampled at start plus that many seconds, without waiting; zero leaves the
    // move out and shows the topper at rest.
    double const start = now();
    if (episodeSeconds > 0)
        view->playMove();
    auto frameAt = test::frameOf(*root, start + episodeSeconds, 2);
    return frameAt;
}

}

TEST(DockTopperSheets, Toppers)
{
    // Has to be in place before the first topperFrame() call and outlive the last, since each call
    // reads now().
    test::VirtualClock clock(100);
    platform::Rect const glass { 20, 12, 600, 60 };
    platform::Size const upright { 640, 160 };
    test::ContactSheet sheet;
    // Each of these gets a row with two pictures, at rest and two seconds into its move.
    constexpr Topper moving[] = { Topper::autumnBranch, Topper::blossomBranch, Topper::evergreen, Topper::snowDrift, Topper::pixelMeadow };
    for (auto topper : moving) {
        sheet.newRow();
        sheet.add(topperFrame(topper, Placement::top, glass, upright, DockOrientation::bottom, 0));
        sheet.add(topperFrame(topper, Placement::top, glass, upright, DockOrientation::bottom, 2));
    }
    sheet.newRow();
    sheet.add(topperFrame(Topper::rainbow, Placement::over, glass, upright, DockOrientation::bottom, 0));
    sheet.add(topperFrame(Topper::rainbow, Placement::wrapped, glass, upright, DockOrientation::bottom, 0));
    // The garland keeps to the top whatever the look's placement.
    sheet.newRow();
    sheet.add(topperFrame(Topper::evergreen, Placement::bottom, glass, upright, DockOrientation::bottom, 0));
    sheet.add(topperFrame(Topper::evergreen, Placement::wrapped, glass, upright, DockOrientation::bottom, 0));
    sheet.newRow();
    for (auto topper : { Topper::rainbow, Topper::autumnBranch, Topper::blossomBranch, Topper::evergreen, Topper::snowDrift, Topper::pixelMeadow })
        sheet.add(topperFrame(topper, Placement::top, glass, upright, DockOrientation::left, 0));
    // Too short for its rounded ends: no topper.
    sheet.add(topperFrame(Topper::snowDrift, Placement::top, { 20, 12, 90, 60 }, { 130, 160 }, DockOrientation::bottom, 0));
    sheet.write("dock-toppers.png");
}

// For each placement: the glass, the outline (faint), the stretches (bright),
// the swag ends (ticks) and the ornament spots with their hanging direction.
TEST(DockTopperSheets, Garland)
{
    test::ContactSheet sheet;
    DockRect const glass { 70, 60, 600, 60 };
    for (auto placement : { Placement::top, Placement::over, Placement::wrapped, Placement::sides, Placement::bottom, Placement::corners }) {
        // The row break follows the enumerator's numeric value, not its turn in the loop, so
        // renumbering the placements or reordering this list changes the layout.
        if (static_cast<int>(placement) % 2 == 0)
            sheet.newRow();
        // Two pixels per unit: after scaling, the 1480 by 360 bitmap is a 740 by 180 canvas, which
        // leaves 70 units at each side of the glass and 60 above and below.
        auto context = platform::DrawingContext::bitmap(1480, 360, true);
        ASSERT_TRUE(context);
        context->scale(2, 2);
        context->setFillColor({ 0.1, 0.14, 0.22, 1 });
        context->fill(platform::Rect { 0, 0, 740, 180 });
        context->setFillColor({ 0.75, 0.8, 0.9, 0.35 });
        context->fill(platform::Path::roundedRect({ glass.minX, glass.minY, glass.width, glass.height }, 20, 20));
        auto const drape = DockGarland::drape(placement, glass, 20, DockGarland::lights);
        auto const& outline = drape.outline;
        platform::Path around;
        // Takes 401 samples, the last at the full perimeter, so the line is drawn right round to
        // the end of the outline.
        for (int k = 0; k <= 400; ++k) {
            auto const pin = outline.point(outline.perimeter() * k / 400);
            k == 0 ? around.moveTo({ pin.x, pin.y }) : around.lineTo({ pin.x, pin.y });
        }
        context->setStrokeColor({ 1, 1, 1, 0.25 });
        context->setLineWidth(0.75);
        context->stroke(around);
        for (auto const& run : drape.runs) {
            for (auto const& swag : run) {
                platform::Path chain;
                for (int k = 0; k <= 32; ++k) {
                    // Dividing by 32.0 keeps the fraction floating; an integer division would give
                    // 0 for each k below 32. The 33 samples run from 0 to 1, both ends included.
                    auto const spot = drape.spot(swag, k / 32.0);
                    k == 0 ? chain.moveTo({ spot.x, spot.y }) : chain.lineTo({ spot.x, spot.y });
                }
                context->setStrokeColor({ 0.45, 0.85, 0.5, 1 });
                context->setLineWidth(1.5);
                context->stroke(chain);
                auto const end = outline.point(swag.lower);
                platform::Path tick;
                // The tick crosses the outline at the swag's lower end, reaching 5 times the
                // outward vector to either side.
                tick.moveTo({ end.x - (5 * end.outX), end.y - (5 * end.outY) });
                tick.lineTo({ end.x + (5 * end.outX), end.y + (5 * end.outY) });
                context->setStrokeColor({ 1, 0.85, 0.3, 1 });
                context->setLineWidth(1.5);
                context->stroke(tick);
                for (auto const& spot : drape.spots(swag, 24)) {
                    context->setFillColor({ 1, 0.4, 0.4, 1 });
                    context->fill(platform::Path::ellipse({ spot.x - 2, spot.y - 2, 4, 4 }));
                    platform::Path hang;
                    hang.moveTo({ spot.x, spot.y });
                    // The turn is measured from straight down: 0 draws a line to (x, y - 9), and
                    // pi / 2 one to (x + 9, y).
                    hang.lineTo({ spot.x + (9 * std::sin(spot.turn)), spot.y - (9 * std::cos(spot.turn)) });
                    context->setStrokeColor({ 1, 0.55, 0.55, 0.9 });
                    context->setLineWidth(0.75);
                    context->stroke(hang);
                }
            }
        }
        sheet.add(context->makeImage());
    }
    sheet.write("dock-garland.png");
}
