#pragma once

#include "TavraKit/Tools/HotKeyCombo.hpp"

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// The seventeen places a window can be sent with one hot key.
enum class SnapPosition {
    leftHalf,
    rightHalf,
    topHalf,
    bottomHalf,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
    firstThird,
    centreThird,
    lastThird,
    firstTwoThirds,
    lastTwoThirds,
    maximize,
    centre,
    nextDisplay,
    previousDisplay,
};

constexpr platform::EnumTable<SnapPosition, 17> storedTexts(SnapPosition)
{
    using enum SnapPosition;
    return { "SnapPosition",
        { { { leftHalf, "leftHalf" }, { rightHalf, "rightHalf" }, { topHalf, "topHalf" }, { bottomHalf, "bottomHalf" },
            { topLeft, "topLeft" }, { topRight, "topRight" }, { bottomLeft, "bottomLeft" }, { bottomRight, "bottomRight" },
            { firstThird, "firstThird" }, { centreThird, "centreThird" }, { lastThird, "lastThird" },
            { firstTwoThirds, "firstTwoThirds" }, { lastTwoThirds, "lastTwoThirds" }, { maximize, "maximize" },
            { centre, "centre" }, { nextDisplay, "nextDisplay" }, { previousDisplay, "previousDisplay" } } } };
}

std::string_view title(SnapPosition);
// Control and option with an arrow, a letter or Return; command too for
// moving between displays. No key label.
HotKeyCombo defaultCombo(SnapPosition);
constexpr bool movesBetweenDisplays(SnapPosition position)
{
    return position == SnapPosition::nextDisplay || position == SnapPosition::previousDisplay;
}

}
