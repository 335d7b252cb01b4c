#include "TavraKit/DockEdgeCorners.hpp"

namespace tavras::DockEdgeCorners {

// Until the stand-in preferences store is here, nothing is read: no corner
// counts as set.
Source Source::live()
{
    return { [](std::string const&) -> std::optional<double> { return std::nullopt; } };
}

}
