#pragma once

#include "TavraKit/Morph/MorphKind.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <string_view>

namespace tavras {

// The automatic colour of a kind's conversion slices, opaque.
RGBAColor wheelColour(MorphKind);
// The kind's short name on the wheel; folders and other files share "Other".
std::string_view wheelShortTitle(MorphKind);

}
