/*
 * Remembers a pressed tile by its key and looks that key up again in a changed row.
 */
#include "TavraKit/TavrasDockPress.hpp"

#include <algorithm>

namespace tavras {

std::optional<TavrasDockPress> TavrasDockPress::at(int index, std::vector<std::string> const& keys)
{
    if (index < 0 || static_cast<std::size_t>(index) >= keys.size())
        return std::nullopt;
    return TavrasDockPress { keys[static_cast<std::size_t>(index)] };
}

std::optional<int> TavrasDockPress::index(std::vector<std::string> const& keys) const
{
    auto const found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end())
        return std::nullopt;
    return static_cast<int>(found - keys.begin());
}

// From a, b, c to c, a, index 2 gives key c and so 0; a key missing from the new row gives
// nothing.
std::optional<int> TavrasDockPress::moved(int index, std::vector<std::string> const& from, std::vector<std::string> const& to)
{
    auto const press = at(index, from);
    return press ? press->index(to) : std::nullopt;
}

}
