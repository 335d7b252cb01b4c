#pragma once

namespace tavras {

// Every number the Dock strip's geometry is computed from. The same formulas
// predict the macOS Dock's strip and lay out the product's own Dock, so the
// presets differ only in their numbers.
struct DockCalibration {
    struct Range {
        double lower = 0;
        double upper = 0;

        bool operator==(Range const&) const = default;
    };

    // A value that moves from `compact` (small icons) to `roomy` (large
    // icons) over `paddingRamp`.
    struct Ramp {
        double compact = 0;
        double roomy = 0;

        static constexpr Ramp same(double value) { return { value, value }; }
        constexpr double at(double position) const { return compact + (roomy - compact) * position; }

        bool operator==(Ramp const&) const = default;
    };

    struct Scaled {
        double factor = 0;
        double points = 0;

        constexpr double of(double length) const { return factor * length + points; }

        bool operator==(Scaled const&) const = default;
    };

    Range paddingRamp;
    Ramp reservedPadding;
    Ramp rowPadding;
    double rowInset = 0;
    Ramp pitchScale;
    Ramp pitchPoints;
    double separatorScale = 0;
    double separatorPoints = 0;
    double endScale = 0;
    double endPoints = 0;
    double fitScale = 0;
    double fitPoints = 0;
    double fitPitches = 0;
    Scaled glassEdgeGap;
    Scaled glassInnerGap;
    Ramp glassEndPadding;
    double glassCornerFactor = 0;

    // Where an icon size lies on `paddingRamp`: 0 at or below the lower
    // bound, 1 above the upper one, linear between.
    double rampPosition(double iconSize) const;

    static DockCalibration const macOS26;
    static DockCalibration const macOS27;

    // The presets as a system of that major version chooses them.
    static DockCalibration current(int majorVersion);
    static DockCalibration tavrasDock(int majorVersion);
    // For the running system: computed once, kept for the life of the process.
    static DockCalibration const& current();
    static DockCalibration const& tavrasDock();

    bool operator==(DockCalibration const&) const = default;
};

inline constexpr DockCalibration DockCalibration::macOS26 {
    .paddingRamp = { 47, 48 },
    .reservedPadding = { 20, 26 },
    .rowPadding = { 14, 20 },
    .rowInset = 10,
    .pitchScale = { 48.73 / 48, 49.75 / 48 },
    .pitchPoints = { 53.56 / 48, 3.25 },
    .separatorScale = 0,
    .separatorPoints = 14,
    .endScale = 0,
    .endPoints = 7,
    .fitScale = 1,
    .fitPoints = 15,
    .fitPitches = 1.7984,
    .glassEdgeGap = { 0, 6 },
    .glassInnerGap = { 0, 5 },
    .glassEndPadding = Ramp::same(0),
    .glassCornerFactor = 0.34,
};

inline constexpr DockCalibration DockCalibration::macOS27 {
    .paddingRamp = { 47, 48 },
    .reservedPadding = { 20, 26 },
    .rowPadding = { 14, 20 },
    .rowInset = 5,
    .pitchScale = Ramp::same(1),
    .pitchPoints = { 2, 4 },
    .separatorScale = 0.479,
    .separatorPoints = 0.33,
    .endScale = 0,
    .endPoints = 0,
    .fitScale = 1,
    .fitPoints = -2,
    .fitPitches = 1.7984,
    .glassEdgeGap = { 0, 5 },
    .glassInnerGap = { 0, 0 },
    .glassEndPadding = { 3.5, 8.5 },
    .glassCornerFactor = 0.34,
};

}
