/*
 * Words a clash for display and tells whether it refuses the shortcut.
 */
#include "TavraKit/Tools/HotKeyConflict.hpp"

namespace tavras {

std::string HotKeyConflict::message() const
{
    switch (kind) {
    case Kind::tavras:
        return "Already used for “" + payload + "”.";
    case Kind::system:
        return "macOS uses this for " + payload + ".";
    case Kind::everyApp:
        return "Every app uses this for " + payload + ".";
    case Kind::sometimes:
        // The payload is already a whole sentence, so nothing is added.
        return payload;
    case Kind::apps:
        return "Most apps use this. Add ⌃ or ⌥.";
    case Kind::otherApp:
        return "Another app uses this shortcut.";
    }
    return {};
}

bool HotKeyConflict::blocks() const
{
    // These two only warn; the person may still keep the shortcut.
    return kind != Kind::sometimes && kind != Kind::apps;
}

}
