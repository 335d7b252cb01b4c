#pragma once

namespace tavras {

// Whether moving art may move: `freeze` stops it where it is (nobody can see
// it), `rest` lets it settle and go quiet (energy or load).
enum class MotionHold { moving, freeze, rest };

// Neither refinement ever loosens a hold; the first to change `moving` wins.
constexpr MotionHold unseen(MotionHold hold, bool outOfSight)
{
    return hold == MotionHold::moving && outOfSight ? MotionHold::freeze : hold;
}

constexpr MotionHold calmed(MotionHold hold, bool reducedMotion)
{
    return hold == MotionHold::moving && reducedMotion ? MotionHold::rest : hold;
}

}
