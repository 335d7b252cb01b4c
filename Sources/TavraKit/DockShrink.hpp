#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/DockCommand.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras::DockShrink {

inline constexpr double smallestTile = 16;
inline constexpr double largestTile = 128;
inline constexpr double defaultTile = 64;

// The person's own tile size and magnification; absent means the key was.
struct Person {
    std::optional<double> tileSize;
    std::optional<bool> magnification;

    static Person decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Person const&) const = default;
};

// What the Dock's preferences hold now.
struct Current {
    std::optional<double> tileSize;
    std::optional<bool> magnification;

    static Current read();
    // A tile size below 17 is the product's.
    bool hasTavrasSize() const { return tileSize && *tileSize < 17; }

    bool operator==(Current const&) const = default;
};

// The tile size on System Events' 0…1 "dock size" scale.
double dockSize(double tile);
// Without a Dock restart: the caller adds it.
std::vector<DockCommand> restoreCommands(Person const& person, Current const& current);
// The same restore on the running Dock; nothing when there is nothing a
// script can do (it cannot delete a key).
std::optional<std::string> restoreScript(Person const& person, Current const& current);

}
