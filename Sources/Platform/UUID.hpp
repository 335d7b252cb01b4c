#pragma once

#include <string>
#include <string_view>

namespace tavras::platform {

// A fresh random (version 4) UUID in its 36-character upper-case text form,
// from the system's random source.
std::string newUUIDText();
// Whether the text is a UUID in its 8-4-4-4-12 hexadecimal form, either letter case.
bool isUUIDText(std::string_view text);

}
