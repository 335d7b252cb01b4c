/*
 * Covers finding a display's notch from its safe area and the free widths on either side, then the
 * sizes and eye movement derived from it. The y axis points up, so a notch hangs from the
 * display's greatest y. The model tests run the other way: they produce the values a display would
 * report for a known notch and feed them back through the same geometry.
 */
#include "TavraKit/NotchGeometry.hpp"
#include "TavraKit/NotchModel.hpp"

#include "Platform/EnumTable.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
namespace NG = NotchGeometry;

// The width is what the side areas leave: 1512 - 663.5 - 663.5 = 185. The bottom edge is the
// display's top less the safe area, 982 - 32 = 950, and the display's own origin is added, so x
// becomes -1512 + 663.5 = -848.5 on the second display.
TEST(NotchGeometry, FromWhatTheScreenReports)
{
    DockRect const display { 0, 0, 1512, 982 };
    struct Case {
        char const* name;
        DockRect display;
        double safeArea;
        std::optional<double> left;
        std::optional<double> right;
        std::optional<DockRect> notch;
    };
    // Both width limits are inclusive: 40 and half the display, 756, still count, while 39.9 and
    // 757 give nothing. Overlapping areas leave 1512 - 1600 = -88, which is refused as well.
    for (auto const& c : std::vector<Case> {
             { "laptop", display, 32, 663.5, 663.5, DockRect { 663.5, 950, 185, 32 } },
             { "left of the main display", { -1512, 200, 1512, 982 }, 32, 663.5, 663.5, DockRect { -848.5, 1150, 185, 32 } },
             { "no left area", display, 32, std::nullopt, 663.5, std::nullopt },
             { "no right area", display, 32, 663.5, std::nullopt, std::nullopt },
             { "no safe area", display, 0, 663.5, 663.5, std::nullopt },
             { "negative safe area", display, -1, 663.5, 663.5, std::nullopt },
             { "exactly 40 wide", display, 24, 736, 736, DockRect { 736, 958, 40, 24 } },
             { "39.9 wide", display, 24, 736, 736.1, std::nullopt },
             { "half the display", display, 32, 378, 378, DockRect { 378, 950, 756, 32 } },
             { "wider than half", display, 32, 377, 378, std::nullopt },
             { "areas overlap", display, 32, 800, 800, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NG::notch(c.display, c.safeArea, c.left, c.right), c.notch);
    }
}

// The art frame adds the side margin twice but the lower one once. For a height of 32 that is 185
// + 2 * 40 = 265 wide and 32 + 16 = 48 high, with the top still at 982.
TEST(NotchGeometry, MomentsMarginsAndDecorationFrame)
{
    EXPECT_FALSE(NG::hostsMoments({ 0, 0, 149.5, 32 }));
    EXPECT_TRUE(NG::hostsMoments({ 0, 0, 150, 32 }));
    struct Case {
        double height;
        NG::Margins margins;
    };
    // The rows fit 1.25 times the height beside and half of it below, rounded up and capped at 40
    // and 16: 10.2 gives 12.75 and 5.1, hence 13 and 6. Heights of zero or less give no margin.
    for (auto const& c : std::vector<Case> { { -4, { 0, 0 } }, { 0, { 0, 0 } }, { 10, { 13, 5 } }, { 10.2, { 13, 6 } }, { 32, { 40, 16 } }, { 60, { 40, 16 } } }) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(NG::margins(c.height), c.margins);
    }
    // Grown beside and below; the top stays the notch's top.
    EXPECT_EQ(NG::artFrame({ 663.5, 950, 185, 32 }), (DockRect { 623.5, 934, 265, 48 }));
}

TEST(NotchGeometry, PupilOffset)
{
    NG::Vector const eye { 100, 50 };
    NG::Vector const reach { 4, 2 };
    struct Case {
        char const* name;
        NG::Vector pointer;
        NG::Vector reach;
        double fullReach;
        NG::Vector offset;
    };
    // The direction to the pointer is scaled by distance over full reach, at most 1, then by each
    // axis's reach. At 50 of 100 to the right, x is 0.5 * 4 = 2. The diagonal is 300 by 400, so
    // 500 long with direction 0.6 and 0.8. A full reach of zero goes straight to the limit without
    // dividing by it.
    for (auto const& c : std::vector<Case> {
             { "on the centre", eye, reach, 100, { 0, 0 } },
             { "within a thousandth", { 100.0005, 50 }, reach, 100, { 0, 0 } },
             { "halfway right", { 150, 50 }, reach, 100, { 2, 0 } },
             { "far below", { 100, -950 }, reach, 100, { 0, -2 } },
             { "diagonal beyond reach", { 400, 450 }, reach, 100, { 4 * 0.6, 2 * 0.8 } },
             { "no full-reach distance", { 100.01, 50 }, reach, 0, { 4, 0 } },
             { "no reach", { 150, 50 }, { 0, 2 }, 100, { 0, 0 } },
         }) {
        SCOPED_TRACE(c.name);
        auto const offset = NG::pupilOffset(eye, c.pointer, c.reach, c.fullReach);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-12);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-12);
    }
}

TEST(NotchModel, ModelsAndWhatTheyReport)
{
    EXPECT_EQ(platform::fromRawValue<NotchModel>("pro15"), std::nullopt);
    EXPECT_EQ(platform::allCases<NotchModel>(), (std::array { NotchModel::air13, NotchModel::pro14, NotchModel::air15, NotchModel::pro16 }));
    EXPECT_EQ(title(NotchModel::air13), "MacBook Air 13.6\"");
    EXPECT_EQ(title(NotchModel::pro16), "MacBook Pro 16\"");
    EXPECT_EQ(defaultDisplay(NotchModel::air15), (PointSize { 1710, 1112 }));
    EXPECT_EQ(notchSize(NotchModel::air15), (PointSize { 194, 33 }));
    for (auto model : platform::allCases<NotchModel>()) {
        SCOPED_TRACE(title(model));
        auto const size = defaultDisplay(model);
        // Fed back, the reported values give the model's notch centred at the top.
        for (DockRect const display : { DockRect { 0, 0, size.width, size.height }, DockRect { 1920, -300, 2560, 1440 } }) {
            // The side areas split what the notch leaves: for air15 on 2560 points, (2560 - 194) /
            // 2 = 1183 each.
            auto const r = reported(model, display);
            auto const notch = NG::notch(display, r.safeAreaTop, r.leftAreaWidth, r.rightAreaWidth);
            // Fatal on purpose, because the lines below dereference the optional.
            ASSERT_TRUE(notch);
            EXPECT_EQ(notch->width, notchSize(model).width);
            EXPECT_EQ(notch->height, notchSize(model).height);
            EXPECT_EQ(notch->midX(), display.midX());
            EXPECT_EQ(notch->maxY(), display.maxY());
            EXPECT_TRUE(NG::hostsMoments(*notch));
        }
    }
    EXPECT_EQ(reported(NotchModel::pro14, { 0, 0, 1512, 982 }), (ReportedNotch { 32, 663.5, 663.5 }));
}
