#include "TavraRender/DockInsideView.hpp"

#include "ContactSheet.hpp"
#include "FrameClockSupport.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Motion = DockDecoration::Motion;
using platform::MediaClock::now;

namespace {

// The view over a dark desktop and a faint glass, the way the Dock shows it.
class Glass {
public:
    Glass(platform::Size size, DockOrientation orientation, std::uint64_t seed)
        // A 30 Hz screen lets the emitters run free, so a frame depends on time alone.
        : window(platform::Window::make(test::freshScreen(30)))
        , view(DockInsideView::make({ 0, 0, size.width, size.height }, DockArtRandom::seeded(seed)))
        , root(platform::Layer::make())
        , orientation(orientation)
    {
        window->setContentView(view);
        root->setBounds({ 0, 0, size.width, size.height });
        root->setBackgroundColor(platform::GraphicsColor { 0.1, 0.14, 0.22, 1 });
        auto glass = platform::ShapeLayer::make();
        glass->setPath(platform::Path::roundedRect({ 0, 0, size.width, size.height }, 18, 18));
        glass->setFillColor(platform::GraphicsColor { 1, 1, 1, 0.16 });
        root->addSublayer(glass);
        // Added after the glass shape, so the decoration is drawn over it.
        root->addSublayer(view->layer());
    }
    ~Glass() { view->close(); }

    // Uses a corner radius of 18 and a scale of 2, the same scale that frame renders at.
    void show(DockDecoration const& decoration) { view->show(decoration, 18, 2, orientation); }
    platform::ImageHandle frame() const { return test::frameOf(*root, now(), 2); }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<DockInsideView> view;
    // Holds the desktop, the glass and the view's layer. Frames are rendered from here, not from
    // the window.
    std::shared_ptr<platform::Layer> root;
    DockOrientation orientation;
};

DockDecoration decorated(Motion motion)
{
    DockDecoration decoration;
    decoration.motion = motion;
    decoration.color = { 255, 140, 180, 255 };
    // The tint is translucent, so the desktop and the glass still show through it.
    decoration.tint = RGBAColor { 40, 70, 120, 120 };
    return decoration;
}

// At rest, then 1, 4 and 10 seconds into an episode (or a flight).
std::vector<platform::ImageHandle> episodeFrames(Motion motion, platform::Size size, DockOrientation orientation)
{
    // Declared before the glass, so it is destroyed after it and the view still closes under
    // virtual time.
    test::VirtualClock clock(100);
    Glass glass(size, orientation, 21);
    glass.show(decorated(motion));
    // The art stays in place after closing, and playOccasionalMotion still works, so the one
    // episode is started by hand below.
    glass.view->close();
    std::vector<platform::ImageHandle> frames { glass.frame() };
    double const start = now();
    glass.view->playOccasionalMotion();
    for (double at : { 1.0, 4.0, 10.0 }) {
        // The run loop takes absolute media time: with a start of 100 the frames are taken at 101,
        // 104 and 110.
        platform::RunLoop::main().runUntil(start + at);
        frames.push_back(glass.frame());
    }
    return frames;
}

}

TEST(DockGlassSheets, Motion)
{
    test::ContactSheet sheet(12);
    constexpr Motion kinds[] = { Motion::fish, Motion::hearts, Motion::koiPond, Motion::autumnWind, Motion::crystalSnow, Motion::butterflies };
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        // Two motions share a row, so the six kinds fill three rows.
        if (k % 2 == 0)
            sheet.newRow();
        test::ContactSheet block(6);
        block.newRow();
        for (auto const& frame : episodeFrames(kinds[k], { 60, 600 }, DockOrientation::left))
            block.add(frame);
        test::ContactSheet bottom(6);
        // The wide strips are stacked one to a row, then placed as a single picture after the four
        // tall ones.
        for (auto const& frame : episodeFrames(kinds[k], { 600, 60 }, DockOrientation::bottom)) {
            bottom.newRow();
            bottom.add(frame);
        }
        block.add(bottom.makeImage());
        sheet.add(block.makeImage());
    }
    test::drainClockThread();
    sheet.write("dock-glass-motion.png");
}

TEST(DockGlassSheets, Tint)
{
    test::VirtualClock clock(100);
    RGBAColor const rose { 230, 90, 140, 200 }, sea { 40, 150, 200, 200 }, gold { 240, 190, 60, 200 };
    test::ContactSheet sheet;
    auto still = [&](std::optional<RGBAColor> tint, std::optional<RGBAColor> tint2, DockDecoration::TintDirection direction, platform::Size size,
                     DockOrientation orientation) {
        // Each still has its own view with the same seed and is taken without moving the clock, so
        // stills of one size and orientation differ by their tint alone.
        Glass glass(size, orientation, 1);
        DockDecoration decoration;
        decoration.tint = tint;
        decoration.tint2 = tint2;
        decoration.tintDirection = direction;
        glass.show(decoration);
        return glass.frame();
    };
    using D = DockDecoration::TintDirection;
    sheet.newRow();
    sheet.add(still(std::nullopt, std::nullopt, D::along, { 600, 60 }, DockOrientation::bottom));
    sheet.add(still(rose, std::nullopt, D::along, { 600, 60 }, DockOrientation::bottom));
    sheet.newRow();
    sheet.add(still(rose, sea, D::along, { 600, 60 }, DockOrientation::bottom));
    sheet.add(still(rose, sea, D::across, { 600, 60 }, DockOrientation::bottom));

    // A change from rose to sea: wall time 0 is media time 100; the fade starts at 6.5 s.
    Glass glass({ 600, 60 }, DockOrientation::bottom, 1);
    // Set before show, so the fader starts from this clock.
    glass.view->fadeClock = [] { return now() - 100; };
    DockDecoration fading;
    fading.fadeColors = { rose, sea, gold };
    fading.fadeSeconds = 10;
    glass.show(fading);
    sheet.newRow();
    // 6.52 is just after the fade begins, 8.26 is close to halfway between 6.5 and 10, and 10.1 is
    // just past the 10 second mark.
    for (double at : { 6.52, 8.26, 10.1 }) {
        platform::RunLoop::main().runUntil(100 + at);
        sheet.add(glass.frame());
    }
    sheet.newRow();
    // The left and right docks turn the art in opposite directions, so the gradient along the dock
    // is drawn for both.
    sheet.add(still(rose, sea, D::along, { 60, 600 }, DockOrientation::left));
    sheet.add(still(rose, sea, D::across, { 60, 600 }, DockOrientation::left));
    sheet.add(still(rose, sea, D::along, { 60, 600 }, DockOrientation::right));
    sheet.write("dock-glass-tint.png");
}
