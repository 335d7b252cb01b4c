/*
 * Checks the size and position of the island in each shape, the shape it rests in, and where
 * moments go on one or several displays. IslandGeometry derives a size from the notch and then a
 * frame that hangs from the display's top edge. MomentPlacement picks a display by its index in
 * the list and places a card under the menu bar. Coordinates grow upwards, so maxY is the top
 * edge.
 */
#include "TavraKit/Moments/IslandGeometry.hpp"
#include "TavraKit/Moments/MomentPlacement.hpp"
#include "TavraKit/NotchGeometry.hpp"
#include "TavraKit/NotchModel.hpp"

#include "Platform/EnumTable.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using Shape = IslandGeometry::Shape;
using IslandGeometry::frame;

namespace {

// New shapes have to be added here by hand, or the frame test below won't cover them.
constexpr std::array shapes { Shape::notch, Shape::wings, Shape::shortBar, Shape::open };

}

TEST(IslandGeometry, SizesAndCorners)
{
    DockRect const notch { 663.5, 950, 185, 32 };
    struct Case {
        Shape shape;
        DockRect notch;
        PointSize size;
        double radius;
    };
    // Widths grow with the notch but have a minimum: the short bar is 185 + 150 = 335, while a 100
    // wide notch would give 250 and gets 330. Likewise open gives 250 + 200 = 450, but 185 + 200 =
    // 385 is raised to 390. Heights add a fixed amount to the notch, 32 + 46 = 78 for the short
    // bar and 32 + 117 = 149 for open. The notch radius shrinks with a low notch, 6.4 at a height
    // of 20, and is 10 at 32.
    for (auto const& c : std::vector<Case> {
             { Shape::notch, notch, { 185, 32 }, 10 },
             { Shape::wings, notch, { 261, 32 }, 10 },
             { Shape::shortBar, notch, { 335, 78 }, 22 },
             { Shape::open, notch, { 390, 149 }, 30 },
             { Shape::notch, { 0, 0, 100, 20 }, { 100, 20 }, 6.4 },
             { Shape::shortBar, { 0, 0, 100, 20 }, { 330, 66 }, 22 },
             { Shape::open, { 0, 0, 250, 20 }, { 450, 137 }, 30 },
         }) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        EXPECT_EQ(IslandGeometry::size(c.shape, c.notch), c.size);
        EXPECT_DOUBLE_EQ(IslandGeometry::cornerRadius(c.shape, c.notch), c.radius);
    }
}

TEST(IslandGeometry, FramesHangFromTheNotchOnEveryModel)
{
    for (auto model : platform::allCases<NotchModel>()) {
        SCOPED_TRACE(title(model));
        auto const size = defaultDisplay(model);
        // The origin is away from zero, so a frame computed from the display's size alone would
        // fail.
        DockRect const display { -200, 100, size.width, size.height };
        auto const r = reported(model, display);
        // Dereferenced without a check, so each model has to report areas that yield a notch.
        auto const notch = *NotchGeometry::notch(display, r.safeAreaTop, r.leftAreaWidth, r.rightAreaWidth);
        for (auto shape : shapes) {
            SCOPED_TRACE(static_cast<int>(shape));
            auto const f = frame(shape, notch, display);
            // Edges and centres are compared exactly, without a tolerance, so the arithmetic must
            // not introduce rounding differences for any model.
            EXPECT_EQ(f.maxY(), display.maxY());
            EXPECT_EQ(f.midX(), notch.midX());
            EXPECT_EQ(f.width, IslandGeometry::size(shape, notch).width);
            EXPECT_EQ(f.height, IslandGeometry::size(shape, notch).height);
        }
    }
}

TEST(IslandGeometry, FramesStayOnNarrowAndOffCentreDisplays)
{
    struct Case {
        char const* name;
        DockRect notch;
        DockRect display;
        DockRect open;
    };
    // The frame is centred on the notch and then moved to fit the display. Near the left edge the
    // notch's centre is 102.5, which would put a 390 wide island at -92.5, so it starts at 0. Near
    // the right edge it would start at 750 and is moved to 1000 - 390 = 610. On a 350 wide display
    // the width itself is cut to 350.
    for (auto const& c : std::vector<Case> {
             { "narrower than the island", { 100, 268, 150, 32 }, { 0, 0, 350, 300 }, { 0, 151, 350, 149 } },
             { "notch near the left edge", { 10, 268, 185, 32 }, { 0, 0, 1000, 300 }, { 0, 151, 390, 149 } },
             { "notch near the right edge", { 900, 268, 90, 32 }, { 0, 0, 1000, 300 }, { 610, 151, 390, 149 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame(Shape::open, c.notch, c.display), c.open);
    }
}

TEST(IslandGeometry, RestingShape)
{
    struct Case {
        IslandStyle style;
        bool ongoing;
        bool decorated;
        Shape shape;
    };
    // Wings need the wide style, something ongoing and no decoration, all together. Each other row
    // misses at least one of these and rests as the notch.
    for (auto const& c : std::vector<Case> {
             { IslandStyle::wide, true, false, Shape::wings },
             { IslandStyle::wide, true, true, Shape::notch },
             { IslandStyle::wide, false, false, Shape::notch },
             { IslandStyle::compact, true, false, Shape::notch },
             { IslandStyle::compact, false, true, Shape::notch },
         }) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << c.ongoing << c.decorated);
        EXPECT_EQ(restingShape(c.style, c.ongoing, c.decorated), c.shape);
    }
}

TEST(MomentPlacement, DisplayForMoments)
{
    DockRect const notch { 663.5, 950, 185, 32 };
    // The displays stand side by side from left to right, at 0, 1512 and 3024. The last field
    // marks a display as full screen, which rules it out for moments.
    MomentDisplay const main { { 0, 0, 1512, 982 }, notch, false };
    MomentDisplay const mainFull { { 0, 0, 1512, 982 }, notch, true };
    MomentDisplay const notched { { 1512, 0, 1512, 982 }, DockRect { 2175.5, 950, 185, 32 }, false };
    MomentDisplay const plain { { 3024, 0, 1920, 1080 }, std::nullopt, false };
    MomentDisplay const plainFull { { 3024, 0, 1920, 1080 }, std::nullopt, true };
    struct Case {
        char const* name;
        std::vector<MomentDisplay> displays;
        double x;
        double y;
        bool separate;
        std::optional<std::size_t> index;
    };
    // The display under the pointer is taken if it can show moments; otherwise another usable one
    // is chosen. One without a notch is taken only with separate Spaces, so the pointer at 3500
    // gives index 2 with them and 1 without. A display owns its left and top edges but not its
    // right and bottom ones: x = 1512 belongs to the second display, and y = 0 belongs to none,
    // which falls back to index 0.
    for (auto const& c : std::vector<Case> {
             { "main full, pointer on the plain one", { mainFull, notched, plain }, 3500, 500, false, 1 },
             { "separate Spaces: the plain one under the pointer", { mainFull, notched, plain }, 3500, 500, true, 2 },
             { "all full screen", { mainFull, plainFull }, 100, 100, true, std::nullopt },
             { "no displays", {}, 0, 0, true, std::nullopt },
             { "pointer on the main display", { main, notched }, 100, 100, false, 0 },
             { "pointer on the second", { main, notched }, 1600, 100, false, 1 },
             { "pointer on the top edge belongs", { main, notched }, 1600, 982, false, 1 },
             { "pointer on the bottom edge does not", { main, plain }, 3100, 0, true, 0 },
             { "left edge belongs, right edge not", { main, notched }, 1512, 100, false, 1 },
             { "plain display without separate Spaces", { main, plain }, 3500, 500, false, 0 },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MomentPlacement::display(c.displays, c.x, c.y, c.separate), c.index);
    }
}

TEST(MomentPlacement, CardUnderTheMenuBar)
{
    DockRect const display { 0, 0, 1440, 900 };
    struct Case {
        char const* name;
        DockRect display;
        std::optional<double> iconFromRight;
        double clearance;
        DockRect card;
    };
    // The card is centred under the icon and kept 8 from the sides: an icon 500 from the right is
    // at 940, so the card starts at 790. At 100 from the right it would start at 1190 and is held
    // at 1440 - 8 - 300 = 1132, which also serves an unknown icon. On a 250 wide display the right
    // limit gives -58 and beats the left one.
    for (auto const& c : std::vector<Case> {
             { "under the icon, kept from the edge", display, 100, 0, { 1132, 776, 300, 100 } },
             { "icon far left", display, 1400, 0, { 8, 776, 300, 100 } },
             { "icon unknown", display, std::nullopt, 4, { 1132, 772, 300, 100 } },
             { "negative clearance counts as nothing", display, 500, -7, { 790, 776, 300, 100 } },
             { "too narrow: the right bound wins", { 0, 0, 250, 900 }, 100, 0, { -58, 776, 300, 100 } },
             { "second display", { 1440, -200, 1440, 900 }, 400, 0, { 2330, 776, 300, 100 } },
         }) {
        SCOPED_TRACE(c.name);
        // The top comes from the 880 passed in and not from the display: 880 less the gap of 4 and
        // the height of 100 gives 776, even on the second display. Clearance lowers it further,
        // and a negative one is treated as 0.
        EXPECT_EQ(MomentPlacement::card({ 300, 100 }, c.display, 880, c.iconFromRight, c.clearance, 4, 8), c.card);
    }
}
