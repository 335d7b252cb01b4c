#include "TavraKit/DockGeometry.hpp"
#include "TavraKit/DockSelfCheck.hpp"
#include "TavraKit/DockStandIn.hpp"

#include "Platform/EnumTable.hpp"
#include "TestSupport/DockRectExpect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;
using tavras::test::expectNear;

namespace {

using Step = DockStandIn::Step;
using Seen = DockStandIn::Seen;
// Each ordering comparison with NaN is false, so the way a threshold is phrased decides what
// happens to it. It serves below as a time and as a row's minX.
double const undefinedNumber = std::numeric_limits<double>::quiet_NaN();

// The flags are positional. Going by the cases below they are: has a panel, out, on screen, hides
// itself, strip armed, sliding. These two values differ only in the third.
Seen const standingOut { true, true, true, false, false, false };
Seen const missing { true, true, false, false, false, false };

}

TEST(DockStandIn, WhatCountsAsStandingIn)
{
    struct Case {
        char const* name;
        Seen seen;
        bool standsIn;
    };
    // Without a panel nothing else counts: the last case sets the five other flags and still
    // fails. With a panel there are three ways to pass: out and on screen, hiding itself with the
    // strip armed, or sliding.
    Case const cases[] = {
        { "out and on screen", standingOut, true },
        { "out but not on screen", missing, false },
        { "hidden with the strip armed", { true, false, false, true, true, false }, true },
        { "hidden without the strip", { true, false, true, true, false, false }, false },
        { "hidden, not hiding itself", { true, false, false, false, true, false }, false },
        { "sliding", { true, false, false, false, false, true }, true },
        { "no panel", { false, true, true, true, true, true }, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.seen.standsIn(), c.standsIn);
    }
}

TEST(DockStandIn, RepairsThenGivesTheMacDockBack)
{
    // One object lives through the whole table, so adding, removing or moving a row changes what
    // the later rows start from.
    DockStandIn standIn;
    struct Row {
        char const* name;
        bool macDockHidden;
        Seen seen;
        bool awayOnPurpose;
        bool awayOverFullScreen;
        // A time that runs back from 107 to 106 gives minus 1 second, which reaches no threshold
        // and leaves the count at 107. An undefined time must not be stored as the start: each
        // later difference would be NaN too, and the macOS Dock would never be given back.
        double now;
        Step step;
        std::optional<double> missingSince;
        bool repaired;
    };
    // Both thresholds run from the first missing check and include their own value. With the start
    // at 100, time 101.9 does nothing, 102 repairs and 105 gives back. The repaired flag keeps 103
    // from repairing again, and giving back clears both fields, so 105.5 opens a new count. Giving
    // back does not need a repair first: the last two rows go from 120 straight to 125.
    Row const rows[] = {
        { "stands in, macOS Dock hidden", true, standingOut, false, false, 99, Step::fine, std::nullopt, false },
        { "stands in, macOS Dock shows", false, standingOut, false, false, 99.5, Step::hideMacDock, std::nullopt, false },
        { "and again", false, standingOut, false, false, 99.6, Step::hideMacDock, std::nullopt, false },
        { "goes missing", true, missing, false, false, 100, Step::fine, 100, false },
        { "not yet 2 seconds", true, missing, false, false, 101.9, Step::fine, 100, false },
        { "2 seconds: repair", true, missing, false, false, 102, Step::repair, 100, true },
        { "one repair only", true, missing, false, false, 103, Step::fine, 100, true },
        { "5 seconds: give back", true, missing, false, false, 105, Step::giveBack, std::nullopt, false },
        { "the count starts afresh", true, missing, false, false, 105.5, Step::fine, 105.5, false },
        { "away by choice resets", true, missing, true, false, 106, Step::fine, std::nullopt, false },
        { "missing again", true, missing, false, false, 107, Step::fine, 107, false },
        { "back in time is no absence", true, missing, false, false, 106, Step::fine, 107, false },
        { "standing in again resets", true, standingOut, false, false, 108, Step::fine, std::nullopt, false },
        { "away over a full-screen app, macOS Dock shows", false, missing, false, true, 109, Step::hideMacDock, std::nullopt, false },
        { "away over a full-screen app without a panel", false, { false, false, false, false, false, false }, false, true, 110, Step::fine, std::nullopt, false },
        { "missing while the macOS Dock shows", false, missing, false, false, 111, Step::fine, std::nullopt, false },
        { "an undefined time starts no count", true, missing, false, false, undefinedNumber, Step::fine, std::nullopt, false },
        { "the next real time does", true, missing, false, false, 120, Step::fine, 120, false },
        { "so the macOS Dock still comes back", true, missing, false, false, 125, Step::giveBack, std::nullopt, false },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(standIn.check(row.macDockHidden, row.seen, row.awayOnPurpose, row.awayOverFullScreen, row.now), row.step);
        EXPECT_EQ(standIn.missingSince, row.missingSince);
        EXPECT_EQ(standIn.repaired, row.repaired);
        // Waiting is the same as having a start time, so the two may never disagree.
        EXPECT_EQ(standIn.isWaiting(), row.missingSince.has_value());
    }
}

TEST(DockSelfCheck, RebuildsTheGlassAroundAMeasuredRow)
{
    auto const& old = DockCalibration::macOS26;
    auto const& next = DockCalibration::macOS27;
    struct Case {
        char const* name;
        DockRect row;
        DockOrientation edge;
        DockCalibration calibration;
        DockGlass glass;
    };
    // In the 26 cases the glass keeps the row's length, is 67 thick and lies 4 nearer the screen
    // edge; on the right that is 1362 + 68 + 4 - 67 = 1367. In the 27 cases it keeps the row's
    // thickness and grows lengthwise at both ends, by 8.5 at thickness 68 (484 to 475.5, 543 to
    // 560) and by 3.5 at 50. The corner radius drops from 23 to 17 there as well.
    Case const cases[] = {
        { "bottom 26: 4 below the row", { 477, 10, 558, 68 }, DockOrientation::bottom, old, { 477, 6, 558, 67, 23, DockOrientation::bottom } },
        { "bottom 27", { 484, 5, 543, 68 }, DockOrientation::bottom, next, { 475.5, 5, 560, 68, 23, DockOrientation::bottom } },
        { "left 27", { 5, 200, 68, 543 }, DockOrientation::left, next, { 5, 191.5, 68, 560, 23, DockOrientation::left } },
        { "right 26", { 1362, 200, 68, 558 }, DockOrientation::right, old, { 1367, 200, 67, 558, 23, DockOrientation::right } },
        { "compact 27", { 100, 5, 400, 50 }, DockOrientation::bottom, next, { 96.5, 5, 407, 50, 17, DockOrientation::bottom } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockSelfCheck::glass(c.row, c.edge, c.calibration), c.glass);
    }
    // The glass around a predicted row is the predicted glass.
    auto const layout = DockGeometry::layout({ 0, 0, 1512, 982 }, { 0, 74, 1512, 875 }, DockContents { 10, 1 }, 48, DockOrientation::bottom, false, next);
    ASSERT_TRUE(layout);
    expectNear(DockSelfCheck::glass(layout->iconRow, DockOrientation::bottom, next), layout->glass);
}

TEST(DockSelfCheck, BelievesTheModelWithinTwoPoints)
{
    auto const& calibration = DockCalibration::macOS27;
    DockRect const display { 0, 0, 1512, 982 };
    DockLayout predicted;
    predicted.orientation = DockOrientation::bottom;
    predicted.iconRow = { 484, 5, 543, 68 };
    // The glass comes from the same row and calibration that check is given later, so an unshifted
    // row disagrees by exactly 0.
    predicted.glass = DockSelfCheck::glass(predicted.iconRow, DockOrientation::bottom, calibration);
    DockLayout outside = predicted;
    // The display starts at 0, so this glass hangs 2.01 below it.
    outside.glass.minY = -2.01;
    DockLayout flat = predicted;
    flat.glass.height = 0;

    // The row is taken by value, so shifting it leaves the prediction as it was.
    auto shifted = [](DockRect row, double dx) { row.minX += dx; return row; };
    struct Case {
        char const* name;
        std::optional<DockLayout> predicted;
        std::optional<DockRect> row;
        DockGlassSource source;
        std::optional<double> disagreement;
    };
    // The limit of 2 is inclusive and the disagreement has no sign: a minX of 486 keeps the model,
    // while 481.99 is 2.01 off and hands over to the measurement. There is a disagreement only
    // when both sides are present.
    Case const cases[] = {
        { "nothing at all", std::nullopt, std::nullopt, DockGlassSource::hidden, std::nullopt },
        { "a prediction alone", predicted, std::nullopt, DockGlassSource::model, std::nullopt },
        { "a prediction off the display", outside, std::nullopt, DockGlassSource::hidden, std::nullopt },
        { "a flat prediction", flat, std::nullopt, DockGlassSource::hidden, std::nullopt },
        { "a measured row alone", std::nullopt, predicted.iconRow, DockGlassSource::measured, std::nullopt },
        { "agreeing", predicted, predicted.iconRow, DockGlassSource::model, 0 },
        { "2 points off", predicted, shifted(predicted.iconRow, 2), DockGlassSource::model, 2 },
        { "2.01 points off", predicted, shifted(predicted.iconRow, -2.01), DockGlassSource::measured, 2.01 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const check = DockSelfCheck::check(c.predicted, c.row, display, calibration);
        EXPECT_EQ(check.source, c.source);
        EXPECT_EQ(check.measuredRow, c.row);
        // Both inputs are reported whatever the verdict, so a prediction that was turned down can
        // still be seen in the result.
        EXPECT_EQ(check.predicted.has_value(), c.predicted.has_value());
        EXPECT_EQ(check.measuredGlass.has_value(), c.row.has_value());
        ASSERT_EQ(check.disagreement.has_value(), c.disagreement.has_value());
        if (c.disagreement) {
            EXPECT_NEAR(*check.disagreement, *c.disagreement, 1e-9);
        }
        switch (c.source) {
        case DockGlassSource::model:
            EXPECT_EQ(check.glass(), check.predicted);
            break;
        case DockGlassSource::measured:
            EXPECT_EQ(check.glass(), check.measuredGlass);
            break;
        case DockGlassSource::hidden:
            EXPECT_EQ(check.glass(), std::nullopt);
            break;
        }
    }

    // An undefined minX makes the disagreement NaN, which does not count as more than 2, so the
    // prediction stands.
    auto const undefinedRow = DockSelfCheck::check(predicted, DockRect { undefinedNumber, 5, 543, 68 }, display, calibration);
    EXPECT_TRUE(std::isnan(*undefinedRow.disagreement));
    EXPECT_EQ(undefinedRow.source, DockGlassSource::model);
}

TEST(DockSelfCheck, WithoutAPredictionATallRowTakesTheNearerSide)
{
    auto const& calibration = DockCalibration::macOS27;
    DockRect const display { 0, 0, 1440, 900 };
    struct Case {
        char const* name;
        DockRect row;
        DockOrientation edge;
        bool atRest;
    };
    // At rest means within 2 of a gap of 5 from the screen edge: a minY of 7 passes and 7.01 does
    // not, and on the right the exact place is 1440 - 5 - 68 = 1367. The whole row must also fit,
    // which 400 + 1100 = 1500 does not. The tall row in the middle has its centre at 634, short of
    // 720, and so goes left.
    Case const cases[] = {
        { "wide row at rest", { 400, 5, 600, 68 }, DockOrientation::bottom, true },
        { "wide row 2 off its rest", { 400, 7, 600, 68 }, DockOrientation::bottom, true },
        { "wide row lifted", { 400, 7.01, 600, 68 }, DockOrientation::bottom, false },
        { "tall row on the left", { 5, 200, 68, 500 }, DockOrientation::left, true },
        { "tall row on the right", { 1367, 200, 68, 500 }, DockOrientation::right, true },
        { "tall row in the middle, left half", { 600, 200, 68, 500 }, DockOrientation::left, false },
        { "row past the display", { 400, 5, 1100, 68 }, DockOrientation::bottom, false },
        { "row of no height", { 400, 5, 600, 0 }, DockOrientation::bottom, false },
        { "undefined row", { undefinedNumber, 5, 600, 68 }, DockOrientation::bottom, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockSelfCheck::isAtRest(c.row, display, calibration), c.atRest);
        // The edge is worked out even for rows that are not at rest. The undefined row still
        // counts as a bottom one, being 600 wide and 68 high.
        auto const check = DockSelfCheck::check(std::nullopt, c.row, display, calibration);
        ASSERT_TRUE(check.measuredGlass);
        EXPECT_EQ(check.measuredGlass->orientation, c.edge);
    }
}

TEST(DockGlassSource, StoredTexts)
{
    // The match is case-sensitive, and a text that names no source gives nullopt.
    EXPECT_EQ(platform::fromRawValue<DockGlassSource>("measured"), DockGlassSource::measured);
    EXPECT_EQ(platform::fromRawValue<DockGlassSource>("Measured"), std::nullopt);
    EXPECT_EQ(platform::rawValue(DockGlassSource::hidden), "hidden");
    EXPECT_EQ(platform::rawValue(DockGlassSource::model), "model");
}
