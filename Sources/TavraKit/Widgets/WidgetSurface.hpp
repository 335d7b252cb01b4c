#pragma once

namespace tavras {

// Where widgets can be shown; never stored.
enum class WidgetSurface { desktop, dock };

}
