/*
 * Holds the fixed table from a companion's id to its home and toys, built on the first call and
 * shared by reference after that.
 */
#include "TavraKit/CompanionPairing.hpp"

namespace tavras {

std::map<std::string, CompanionPairing, std::less<>> const& CompanionPairing::byCompanionID()
{
    using H = HomeStyle;
    using T = ToyKind;
    // A new row needs a home no other row uses, while toys may repeat, as yarn does. Ids must be
    // unique: the map keeps one entry per key and drops a repeated one without an error.
    static std::map<std::string, CompanionPairing, std::less<>> const table {
        { "mochi", { H::catTree, { T::yarn, T::jingleBall, T::butterfly } } },
        { "shadow", { H::moonCushion, { T::yarn, T::jingleBall, T::sardine } } },
        { "scout", { H::dogHouse, { T::tennisBall, T::squeakyHotdog } } },
        { "bean", { H::royalCushion, { T::squeakyHotdog, T::tennisBall } } },
        { "cotton", { H::hayNest, { T::carrot } } },
        { "fern", { H::hollowLog, { T::butterfly } } },
        { "mossy", { H::mossyRock, { T::lettuceLeaf, T::greenLeaf } } },
        { "pebble", { H::iceFloe, { T::sardine, T::bubble } } },
        { "puddle", { H::nest, { T::bubble } } },
        { "shelly", { H::flowerpot, { T::greenLeaf, T::lettuceLeaf } } },
    };
    return table;
}

}
