#pragma once

#include <string>

namespace tavras::platform {

// A fresh random (version 4) UUID in its 36-character upper-case text form,
// from the system's random source.
std::string newUUIDText();

}
