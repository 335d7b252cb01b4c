#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// The companions' toys; the toy art names them by the same texts.
enum class ToyKind { yarn, jingleBall, butterfly, sardine, tennisBall, squeakyHotdog, carrot, lettuceLeaf, greenLeaf, bubble };

constexpr platform::EnumTable<ToyKind, 10> storedTexts(ToyKind)
{
    using T = ToyKind;
    return { "ToyKind",
        { { { T::yarn, "yarn" }, { T::jingleBall, "jingle-ball" }, { T::butterfly, "butterfly" }, { T::sardine, "sardine" },
            { T::tennisBall, "tennis-ball" }, { T::squeakyHotdog, "squeaky-hotdog" }, { T::carrot, "carrot" },
            { T::lettuceLeaf, "lettuce-leaf" }, { T::greenLeaf, "green-leaf" }, { T::bubble, "bubble" } } } };
}

// Whether the drawn toy turns as it rolls.
constexpr bool spinsWhenRolling(ToyKind toy)
{
    return toy == ToyKind::yarn || toy == ToyKind::tennisBall;
}

}
