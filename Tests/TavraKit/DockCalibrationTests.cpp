/*
 * These tests pin the measurements used to lay out the Dock for each macOS generation. A major
 * version picks one of two presets, and the own Dock takes the newer preset with an edge gap that
 * depends on the version. Sizes are turned into a position from 0 to 1, which then blends the
 * compact and roomy ends of a ramp.
 */
#include "TavraKit/DockCalibration.hpp"

#include "Platform/SystemVersion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;

TEST(DockCalibration, TheRunningSystemChoosesItsPresets)
{
    struct Case {
        int major;
        DockCalibration current;
        double tavrasEdgeGap;
    };
    // Versions outside the two known ones take the nearer preset: 15 uses the one for 26, and 28
    // the one for 27.
    Case const cases[] = {
        { 15, DockCalibration::macOS26, 6 },
        { 26, DockCalibration::macOS26, 6 },
        { 27, DockCalibration::macOS27, 5 },
        { 28, DockCalibration::macOS27, 5 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.major);
        EXPECT_EQ(DockCalibration::current(c.major), c.current);
        // The own Dock is the newer macOS Dock but for its gap to the screen edge.
        DockCalibration expected = DockCalibration::macOS27;
        // Changing one field of a copy and comparing the whole proves that nothing else differs
        // from the newer preset.
        expected.glassEdgeGap.points = c.tavrasEdgeGap;
        EXPECT_EQ(DockCalibration::tavrasDock(c.major), expected);
    }
    EXPECT_NE(DockCalibration::tavrasDock(26), DockCalibration::macOS27);
    EXPECT_EQ(DockCalibration::tavrasDock(27), DockCalibration::macOS27);

    int const running = platform::SystemVersion::majorVersion();
    // Without an argument the version comes from the running system, so the test holds on
    // whichever macOS it runs.
    EXPECT_EQ(DockCalibration::current(), DockCalibration::current(running));
    EXPECT_EQ(DockCalibration::tavrasDock(), DockCalibration::tavrasDock(running));
    // Equal addresses show that repeated calls hand out one shared object and not a new copy.
    EXPECT_EQ(&DockCalibration::current(), &DockCalibration::current());
}

TEST(DockCalibration, PresetsHoldTheMeasuredNumbers)
{
    auto const& old = DockCalibration::macOS26;
    // Exact comparison works here because both sides come from the same division; the decimal
    // spellings below need the tolerance of a few units in the last place.
    EXPECT_EQ(old.pitchScale, (DockCalibration::Ramp { 48.73 / 48, 49.75 / 48 }));
    EXPECT_DOUBLE_EQ(old.pitchScale.compact, 1.0152083333333333);
    EXPECT_DOUBLE_EQ(old.pitchScale.roomy, 1.0364583333333333);
    EXPECT_DOUBLE_EQ(old.pitchPoints.compact, 1.1158333333333335);
    EXPECT_EQ(old.rowInset, 10);
    EXPECT_EQ(old.endPoints, 7);
    EXPECT_EQ(old.fitPoints, 15);
    EXPECT_EQ(old.glassInnerGap, (DockCalibration::Scaled { 0, 5 }));

    auto const& next = DockCalibration::macOS27;
    EXPECT_EQ(next.pitchScale, DockCalibration::Ramp::same(1));
    EXPECT_EQ(next.separatorScale, 0.479);
    EXPECT_EQ(next.separatorPoints, 0.33);
    EXPECT_EQ(next.fitPoints, -2);
    EXPECT_EQ(next.glassEndPadding, (DockCalibration::Ramp { 3.5, 8.5 }));

    // Values that both generations must share; a change to one preset alone fails here.
    for (auto const& preset : { old, next }) {
        EXPECT_EQ(preset.paddingRamp, (DockCalibration::Range { 47, 48 }));
        EXPECT_EQ(preset.reservedPadding, (DockCalibration::Ramp { 20, 26 }));
        EXPECT_EQ(preset.rowPadding, (DockCalibration::Ramp { 14, 20 }));
        EXPECT_EQ(preset.fitPitches, 1.7984);
        EXPECT_EQ(preset.glassCornerFactor, 0.34);
    }
}

TEST(DockCalibration, RampPositionBlendsOverThePaddingRamp)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double size;
        double position;
    };
    // The ramp runs from 47 to 48, so 47.25 lies a quarter of the way along. Sizes outside it,
    // infinities included, are clamped to 0 or 1.
    Case const cases[] = {
        { 30, 0 }, { 47, 0 }, { 47.25, 0.25 }, { 47.5, 0.5 }, { 48, 1 }, { 64, 1 }, { -5, 0 }, { infinity, 1 }, { -infinity, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(DockCalibration::macOS26.rampPosition(c.size), c.position);
    }
    // NaN is passed through, and needs its own check because it equals nothing, itself included.
    EXPECT_TRUE(std::isnan(DockCalibration::macOS26.rampPosition(nan)));

    DockCalibration flat = DockCalibration::macOS27;
    // A range with no width, or with its bounds reversed, must give position 0 for every size and
    // not divide by zero. The ramp then yields its compact end, 3.5.
    for (auto const bounds : { DockCalibration::Range { 48, 48 }, DockCalibration::Range { 50, 40 } }) {
        flat.paddingRamp = bounds;
        for (double size : { 0.0, 47.5, 48.0, 128.0 }) {
            SCOPED_TRACE(size);
            EXPECT_EQ(flat.rampPosition(size), 0);
            EXPECT_EQ(flat.glassEndPadding.at(flat.rampPosition(size)), 3.5);
        }
    }
}

TEST(DockCalibration, RampsAndScaledValuesAndEquality)
{
    DockCalibration::Ramp const ramp { 20, 26 };
    EXPECT_EQ(ramp.at(0), 20);
    // Halfway is 20 + 0.5 * 6 = 23.
    EXPECT_EQ(ramp.at(0.5), 23);
    EXPECT_EQ(ramp.at(1), 26);
    EXPECT_EQ(DockCalibration::Ramp::same(7), (DockCalibration::Ramp { 7, 7 }));
    // The factor applies before the points are added: 0.5 * 10 + 3 = 8.
    EXPECT_EQ((DockCalibration::Scaled { 0.5, 3 }).of(10), 8);

    DockCalibration changed = DockCalibration::macOS26;
    // One nested and one plain field are changed in turn, to show that equality looks into both.
    changed.paddingRamp.upper = 49;
    EXPECT_NE(changed, DockCalibration::macOS26);
    changed = DockCalibration::macOS26;
    changed.glassCornerFactor = 0.35;
    EXPECT_NE(changed, DockCalibration::macOS26);
}
