#pragma once

#include "TavraKit/Morph/ConverterSlice.hpp"
#include "TavraKit/Morph/MorphKind.hpp"

#include "Platform/JsonFwd.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// The converter wheel's part of the person's settings: on or off, the key
// that opens it, and the kinds whose wheels differ from the defaults.
struct ConverterWheelSettings {
    static constexpr std::size_t maxSlices = 8;

    bool enabled = false;
    ConverterWheelKey key = ConverterWheelKey::shift;
    // Keyed by a kind's raw value; an empty list is an empty wheel.
    std::map<std::string, std::vector<ConverterSlice>> custom;

    // The kind's own list, else its defaults.
    std::vector<ConverterSlice> slices(MorphKind kind) const;
    bool isCustom(MorphKind kind) const;
    // Sanitised; a list equal to the defaults is forgotten.
    void setSlices(std::vector<ConverterSlice> const& slices, MorphKind kind);

    // Every slice of that id takes the colour; none brings back the automatic one.
    void setColour(std::optional<RGBAColor> colour, std::string const& sliceID, MorphKind kind);
    void moveSlice(std::ptrdiff_t from, std::ptrdiff_t to, MorphKind kind);

    // Tolerant: a slice that cannot be read empties the custom wheels, and
    // wheels of kinds without a wheel of their own are dropped.
    static ConverterWheelSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(ConverterWheelSettings const&) const = default;
};

}
