#pragma once

#include "TavraKit/PlayKind.hpp"
#include "TavraKit/ToyKind.hpp"

#include <optional>
#include <string>

namespace tavras {

// One entry of the companion's play menu.
struct PlayOption {
    PlayKind kind = PlayKind::dance;
    // None for tricks and the plain dance.
    std::optional<ToyKind> toy {};
    std::string title;

    bool operator==(PlayOption const&) const = default;
};

// The play a toy offers, with the toy itself.
PlayOption play(ToyKind toy);

}
