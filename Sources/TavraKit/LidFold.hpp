#pragma once

namespace tavras {

// How far the picture has folded away with the lid at one moment. Angles are
// degrees from the shut lid (0 shut, 90 upright, 110 a usual open lid).
struct LidFold {
    // Eased: 0 no fold, 1 complete.
    double progress = 0;
    // 1 whenever a fold is under way; a clearing glide fades it to 0.
    double coverage = 0;
    // Degrees the lid has closed below the working angle.
    double closed = 0;
    // The lid angle at which the fold begins.
    double workingAngle = 80;

    static constexpr double openAngle = 110;
    // The fold is complete at this angle.
    static constexpr double shutAngle = 5;
    // The working angle lies at most this far below the reference.
    static constexpr double deadZone = 30;
    static LidFold const clear;

    // The lid angle this state stands for.
    double angle() const { return workingAngle - closed; }
    // The working angle does not count.
    bool isClear() const { return progress == 0 && coverage == 0 && closed == 0; }

    static LidFold at(double angle, double reference);
    // The working angle for a reference (the usual open angle), uncapped.
    static double start(double reference);

    bool operator==(LidFold const&) const = default;
};

inline constexpr LidFold LidFold::clear { 0, 0, 0, 80 };

}
