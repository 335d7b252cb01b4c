/*
 * Gives a look its text key: a fixed word for own icons, else the style's key.
 */
#include "TavraKit/AppIconLook.hpp"

namespace tavras {

std::string AppIconLook::key() const
{
    return kind == Kind::own ? "own" : style.key();
}

}
