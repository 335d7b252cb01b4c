#pragma once

#include <cstddef>

namespace tavras::counting {

// Allocations through the global operator new made on this thread so far.
std::size_t allocationsOnThisThread();

}
