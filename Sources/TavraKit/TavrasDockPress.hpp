#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// The pressed tile, known by its key so that a press or drag survives the
// row being rebuilt while the button is down.
struct TavrasDockPress {
    std::string key;

    // Nothing for an index outside the keys.
    static std::optional<TavrasDockPress> at(int index, std::vector<std::string> const& keys);
    // The first index of the key, nothing when it is gone.
    std::optional<int> index(std::vector<std::string> const& keys) const;
    // Where the tile at `index` of `from` stands in `to`.
    static std::optional<int> moved(int index, std::vector<std::string> const& from, std::vector<std::string> const& to);

    bool operator==(TavrasDockPress const&) const = default;
};

}
