#pragma once

#include "TavraKit/LidFold.hpp"

#include <optional>

namespace tavras {

// Follows the lid from its angle samples and learns the angle at which it
// usually stands open (the reference).
class LidMotion {
public:
    // Without an accepted sample for this long the caller settles the lid.
    static constexpr double stillAfter = 0.8;

    bool isMoving() const { return m_isMoving; }
    double reference() const { return m_reference; }
    std::optional<double> angle() const { return m_angle; }

    void start(double angle);
    // True when the sample was accepted as movement.
    bool observe(double angle);
    void settle();
    void forget();

    // The lid is still and held partly closed.
    bool isHeld() const;
    bool follows() const;
    bool mayBeOpening() const { return !fold().isClear(); }
    LidFold fold() const;

    bool operator==(LidMotion const&) const = default;

private:
    // Below this a lid never counts as standing open.
    static constexpr double lowestOpen = 45;

    double holdLine() const;
    void learnReference(double angle);

    bool m_isMoving = false;
    double m_reference = LidFold::openAngle;
    std::optional<double> m_angle {};
    bool m_closing = true;
};

}
