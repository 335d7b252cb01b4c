/*
 * Chooses the geometry preset for a macOS major version and places an icon size on the padding
 * ramp.
 */
#include "TavraKit/DockCalibration.hpp"

#include "Platform/SystemVersion.hpp"

namespace tavras {

double DockCalibration::rampPosition(double iconSize) const
{
    double const span = paddingRamp.upper - paddingRamp.lower;
    // Written as a negation so that NaN is caught along with an empty or reversed range, before
    // the division.
    if (!(span > 0))
        return 0;
    // On the presets' ramp of 47 to 48, size 47.5 gives 0.5, while 64 gives 17 and is capped at 1.
    double const q = (iconSize - paddingRamp.lower) / span;
    if (q <= 0)
        return 0;
    if (q > 1)
        return 1;
    return q;
}

DockCalibration DockCalibration::current(int majorVersion)
{
    return majorVersion >= 27 ? macOS27 : macOS26;
}

DockCalibration DockCalibration::tavrasDock(int majorVersion)
{
    // The own Dock starts from the macOS27 numbers on older systems too; only the edge gap
    // changes, from 5 to 6.
    DockCalibration calibration = macOS27;
    // Before 27 the own Dock sits where the older macOS Dock's glass did.
    if (majorVersion < 27)
        calibration.glassEdgeGap.points = 6;
    return calibration;
}

DockCalibration const& DockCalibration::current()
{
    static DockCalibration const calibration = current(platform::SystemVersion::majorVersion());
    return calibration;
}

DockCalibration const& DockCalibration::tavrasDock()
{
    static DockCalibration const calibration = tavrasDock(platform::SystemVersion::majorVersion());
    return calibration;
}

}
