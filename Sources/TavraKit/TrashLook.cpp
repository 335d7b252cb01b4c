/*
 * Turns a Trash look into a text key: a styled look hands over its icon style's own key, the
 * others give a fixed word.
 */
#include "TavraKit/TrashLook.hpp"

namespace tavras {

std::string TrashLook::key() const
{
    switch (kind) {
    case Kind::styled:
        return style.key();
    case Kind::own:
        return "own";
    case Kind::pixelBin:
        return "pixelBin";
    case Kind::minimal:
        return "minimal";
    }
    return "own";
}

}
