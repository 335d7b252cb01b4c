#pragma once

#include "TavraKit/DockRestartWindows.hpp"

// The guard's window keeper: the windows and apps of the session through
// the accessibility interface (the window list of the stand-in world), so
// that its Dock restarts keep minimised windows and hidden apps. Without
// accessibility access it sees no windows and says so.
namespace tavras::GuardWindowKeeper {

DockRestartWindows::Keeper live();

}
