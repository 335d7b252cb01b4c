#pragma once

#include "TavraKit/Morph/MorphAction.hpp"
#include "TavraKit/RGBAColor.hpp"

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// The modifier key that opens the converter wheel during a drag.
enum class ConverterWheelKey { shift, control };

constexpr platform::EnumTable<ConverterWheelKey, 2> storedTexts(ConverterWheelKey)
{
    return { "ConverterWheelKey", { { { ConverterWheelKey::shift, "shift" }, { ConverterWheelKey::control, "control" } } } };
}

std::string_view title(ConverterWheelKey);

// One slot of a converter wheel: an action id ("to.png", "tool.compress"),
// perhaps one of its choices, perhaps a colour of its own.
struct ConverterSlice {
    std::string action;
    std::optional<std::string> choice;
    // None: the automatic colour.
    std::optional<RGBAColor> colour;

    static ConverterSlice of(MorphAction action, std::optional<std::string> choice = std::nullopt,
        std::optional<RGBAColor> colour = std::nullopt)
    {
        return { action.id(), std::move(choice), colour };
    }

    // The identity of a slice, colour aside: the action, then ":" and the choice.
    std::string id() const { return choice ? action + ":" + *choice : action; }

    static ConverterSlice decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(ConverterSlice const&) const = default;
};

}
