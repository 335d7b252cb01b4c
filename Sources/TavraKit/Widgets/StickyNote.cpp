/*
 * Reads a note from decoded JSON; the display is the one field that may be missing.
 */
#include "TavraKit/Widgets/StickyNote.hpp"

#include "Platform/Json.hpp"

namespace tavras {

StickyNote StickyNote::decode(platform::Decoder const& d)
{
    return {
        d.required<std::string>("id"),
        d.required<std::string>("text"),
        d.required<double>("x"),
        d.required<double>("y"),
        d.optional<std::string>("display"),
    };
}

}
