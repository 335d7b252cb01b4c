#pragma once

#include "TavraKit/PlayOption.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavras::PetActions {

// Each companion's tricks, none of them with a toy.
std::map<std::string, std::vector<PlayOption>, std::less<>> const& tricks();

// The companion's toys in its pairing's order, then its tricks; the default
// menu for no id or an unpaired one.
std::vector<PlayOption> options(std::optional<std::string> const& companionID);

}
