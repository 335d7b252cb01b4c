#pragma once

namespace tavras {

// A scripted lid movement for showing the fold without a real lid: closes
// from open to shut, stays shut a moment and opens again.
namespace LidSweep {

inline constexpr double open = 110;
inline constexpr double duration = 5;

double angle(double time);

}

}
