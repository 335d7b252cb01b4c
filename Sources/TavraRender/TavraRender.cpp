/*
 * Gives the version as a view of a string literal.
 */
#include "TavraRender/TavraRender.hpp"

namespace tavras::TavraRender {

std::string_view version()
{
    return "0.1";
}

}
