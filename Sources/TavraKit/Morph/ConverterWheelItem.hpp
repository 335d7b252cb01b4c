#pragma once

#include "TavraKit/Morph/ConverterSlice.hpp"
#include "TavraKit/Morph/MorphOffer.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <optional>
#include <string>

namespace tavras {

// One button of the converter wheel as shown.
struct ConverterWheelItem {
    // The colour of every tool slice without a colour of its own.
    static constexpr RGBAColor toolColour { 255, 159, 10, 255 };

    ConverterSlice slice;
    // The catalogue offer the item was made from.
    MorphOffer offer;
    std::string title;
    // Drawn on a conversion's button.
    std::optional<std::string> text;
    // A tool's system symbol.
    std::optional<std::string> symbol;
    // The choice's title, for one entry of a choice list.
    std::optional<std::string> caption;
    std::string detail;

    std::string id() const { return slice.id(); }
    MorphParameters parameters() const { return { slice.choice, std::nullopt, std::nullopt, std::nullopt, std::nullopt }; }
    bool isConversion() const { return !offer.action.isTool(); }
    // Cropping a picture, editing a clip or a sound.
    bool opensEditor() const;
    bool asksForSeconds() const { return offer.input.kind == MorphInput::Kind::seconds; }

    // The automatic colour: the tool colour, or the kind's colour for a conversion.
    RGBAColor automaticColour(MorphKind kind) const;
    // The slice's own colour, else the automatic one.
    RGBAColor colour(MorphKind kind) const;

    bool operator==(ConverterWheelItem const&) const = default;
};

}
