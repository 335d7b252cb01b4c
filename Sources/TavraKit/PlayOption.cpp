/*
 * Turns a toy into its play menu entry by a fixed switch; usesToy is true for every kind returned
 * here.
 */
#include "TavraKit/PlayOption.hpp"

namespace tavras {

PlayOption play(ToyKind toy)
{
    switch (toy) {
    case ToyKind::yarn:
        return { PlayKind::chase, toy, "Roll the Yarn" };
    case ToyKind::jingleBall:
        return { PlayKind::chase, toy, "Roll the Jingle Ball" };
    case ToyKind::butterfly:
        return { PlayKind::bugHunt, toy, "Let a Butterfly Loose" };
    case ToyKind::sardine:
        return { PlayKind::treat, toy, "Toss a Sardine" };
    case ToyKind::tennisBall:
        return { PlayKind::fetch, toy, "Throw a Ball" };
    case ToyKind::squeakyHotdog:
        return { PlayKind::fetch, toy, "Throw the Hot Dog" };
    case ToyKind::carrot:
        return { PlayKind::treat, toy, "Give a Carrot" };
    case ToyKind::lettuceLeaf:
        return { PlayKind::treat, toy, "Give Some Lettuce" };
    case ToyKind::greenLeaf:
        return { PlayKind::treat, toy, "Give a Leaf" };
    // Leaves the switch for the final return, so a value outside the listed toys also gets the
    // bubbles entry.
    case ToyKind::bubble:
        break;
    }
    return { PlayKind::bubbles, toy, "Blow Bubbles" };
}

}
