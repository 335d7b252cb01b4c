#pragma once

#include "TavraKit/RGBAColor.hpp"
#include "TavraKit/Tools/HotKeyCombo.hpp"
#include "TavraKit/Tools/QuickAction.hpp"
#include "TavraKit/Tools/WheelSlice.hpp"

#include "Platform/JsonFwd.hpp"

#include <array>
#include <cstddef>
#include <vector>

namespace tavras {

// The eight slice colours, taken in turn by position.
namespace WheelPalette {

inline constexpr std::array<RGBAColor, 8> colours { {
    { 0x5E, 0x5C, 0xE6, 0xFF },
    { 0xFF, 0x9F, 0x0A, 0xFF },
    { 0x30, 0xD1, 0x58, 0xFF },
    { 0xFF, 0x37, 0x5F, 0xFF },
    { 0x0A, 0x84, 0xFF, 0xFF },
    { 0xBF, 0x5A, 0xF2, 0xFF },
    { 0x64, 0xD2, 0xFF, 0xFF },
    { 0xFF, 0xD6, 0x0A, 0xFF },
} };

// Position modulo 8, never negative.
RGBAColor inTurn(std::ptrdiff_t position);

}

// The shortcut wheel: its hot key and up to eight slices in ring order.
struct WheelSettings {
    static constexpr std::size_t maxSlices = 8;

    bool enabled = false;
    HotKeyCombo hotKey = defaultHotKey();
    std::vector<WheelSlice> slices;

    // W with control and option.
    static HotKeyCombo defaultHotKey();

    // The slice's own colour, else its automatic one; the palette outside the list.
    RGBAColor colour(std::ptrdiff_t position, std::vector<QuickAction> const& actions) const;
    // The colour of the slice's quick action unless it is the default; else the palette.
    RGBAColor automaticColour(std::ptrdiff_t position, std::vector<QuickAction> const& actions) const;

    // Tolerant; one unreadable slice empties the list.
    static WheelSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(WheelSettings const&) const = default;
};

}
