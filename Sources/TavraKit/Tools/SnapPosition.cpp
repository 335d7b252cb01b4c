/*
 * Gives each snap position its title and its default hot key. defaultCombo chooses the key first
 * and the modifiers second, and both parts are needed to keep the defaults apart, because the left
 * and right arrows each serve two positions.
 */
#include "TavraKit/Tools/SnapPosition.hpp"

#include "TavraKit/Tools/KeyNames.hpp"

namespace tavras {

std::string_view title(SnapPosition position)
{
    switch (position) {
    case SnapPosition::leftHalf: return "Left half";
    case SnapPosition::rightHalf: return "Right half";
    case SnapPosition::topHalf: return "Top half";
    case SnapPosition::bottomHalf: return "Bottom half";
    case SnapPosition::topLeft: return "Top left quarter";
    case SnapPosition::topRight: return "Top right quarter";
    case SnapPosition::bottomLeft: return "Bottom left quarter";
    case SnapPosition::bottomRight: return "Bottom right quarter";
    case SnapPosition::firstThird: return "First third";
    case SnapPosition::centreThird: return "Centre third";
    case SnapPosition::lastThird: return "Last third";
    case SnapPosition::firstTwoThirds: return "First two thirds";
    case SnapPosition::lastTwoThirds: return "Last two thirds";
    case SnapPosition::maximize: return "Fill the screen";
    case SnapPosition::centre: return "Centre";
    case SnapPosition::nextDisplay: return "Next display";
    case SnapPosition::previousDisplay: return "Previous display";
    }
    // Reached only by a value that is not an enumerator; a new position needs a case here and in
    // defaultCombo.
    return {};
}

HotKeyCombo defaultCombo(SnapPosition position)
{
    using M = HotKeyCombo::Modifiers;
    // Looks a letter up by name, so the table below can be read without key codes; a name with no
    // code gives 0.
    auto letter = [](std::string_view key) { return KeyNames::code(key).value_or(0); };
    // Called on the spot, so the switch yields a single value. On a QWERTY keyboard U, I, J and K
    // form a two-by-two block that mirrors the four quarters, and D, F and G lie side by side like
    // the three thirds.
    auto key = [&]() -> std::uint16_t {
        switch (position) {
        case SnapPosition::leftHalf: return KeyNames::left;
        case SnapPosition::rightHalf: return KeyNames::right;
        case SnapPosition::topHalf: return KeyNames::up;
        case SnapPosition::bottomHalf: return KeyNames::down;
        case SnapPosition::topLeft: return letter("U");
        case SnapPosition::topRight: return letter("I");
        case SnapPosition::bottomLeft: return letter("J");
        case SnapPosition::bottomRight: return letter("K");
        case SnapPosition::firstThird: return letter("D");
        case SnapPosition::centreThird: return letter("F");
        case SnapPosition::lastThird: return letter("G");
        case SnapPosition::firstTwoThirds: return letter("E");
        case SnapPosition::lastTwoThirds: return letter("T");
        case SnapPosition::maximize: return KeyNames::returnKey;
        case SnapPosition::centre: return letter("C");
        case SnapPosition::nextDisplay: return KeyNames::right;
        case SnapPosition::previousDisplay: return KeyNames::left;
        }
        return 0;
    }();
    M modifiers { M::control, M::option };
    // Command is what tells the shared arrows apart: control, option and left arrow is the left
    // half, and the same with command is the previous display. Without this step the two would be
    // one combination.
    if (movesBetweenDisplays(position))
        modifiers = { M::control, M::option, M::command };
    return { key, modifiers, std::nullopt };
}

}
