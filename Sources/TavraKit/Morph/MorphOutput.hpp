#pragma once

#include "TavraKit/Morph/MorphAction.hpp"
#include "TavraKit/Morph/MorphKind.hpp"
#include "TavraKit/Morph/MorphNaming.hpp"
#include "TavraKit/Morph/MorphOffer.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// What a conversion's output is called and whether it takes over the source's dates.
struct MorphOutput {
    // Instead of the source's.
    std::optional<std::string> baseName;
    // What was done, in brackets after the base name.
    std::optional<std::string> tag;
    // None: an output without an extension.
    std::optional<std::string> fileExtension;
    bool keepsDates = false;

    // `choice` is the option picked for the action (for a still frame, its format).
    static MorphOutput plan(MorphAction action, MorphKind kind, std::string_view source, int fileCount,
        std::optional<std::string> const& choice, MorphCapabilities const& capabilities);
    // A free name beside the source; never the source's own, in any letter case.
    std::string name(std::string_view source, MorphNaming::IsTaken const& isTaken) const;

    bool operator==(MorphOutput const&) const = default;
};

}
