#pragma once

#include "TavraKit/RGBAColor.hpp"
#include "TavraKit/Tools/HotKeyCombo.hpp"
#include "TavraKit/Tools/QuickStep.hpp"

#include "Platform/JsonFwd.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// A named sequence of steps run with one gesture.
struct QuickAction {
    static constexpr std::size_t maxSteps = 30;
    static constexpr std::size_t maxName = 60;
    static constexpr std::size_t maxSymbol = 80;
    static constexpr RGBAColor defaultColour { 0x5E, 0x5C, 0xE6, 0xFF };

    std::string id;
    std::string name = "Quick Action";
    std::string symbol = "bolt.fill";
    RGBAColor colour = defaultColour;
    std::vector<QuickStep> steps;
    std::optional<HotKeyCombo> hotKey;
    bool showsInMenu = true;

    // Tolerant but for "id": unreadable steps are skipped, invalid ones
    // dropped, then the first 30 kept; texts are cut to their limits.
    static QuickAction decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(QuickAction const&) const = default;
};

}
