#pragma once

#include "TavraKit/Morph/MorphAction.hpp"
#include "TavraKit/Morph/MorphInput.hpp"
#include "TavraKit/Morph/MorphKind.hpp"

#include <optional>
#include <set>
#include <string>

namespace tavras {

// What the executor on this Mac can produce.
struct MorphCapabilities {
    std::set<MorphFormat> imageFormats;
    std::set<MorphFormat> audioFormats;
    bool canMakeHEVC = false;
    // The heights, in pixels, resizing a video may produce.
    std::set<int> videoHeights;

    // A Mac that can do everything, where the real capabilities are not at hand.
    static MorphCapabilities const& everything();

    bool operator==(MorphCapabilities const&) const = default;
};

// Whether an offer can run, and if not, why in words for the person.
struct MorphAvailability {
    bool isReady = true;
    std::string why;

    static MorphAvailability ready() { return {}; }
    static MorphAvailability unavailable(std::string reason) { return { false, std::move(reason) }; }

    std::optional<std::string> reason() const;

    bool operator==(MorphAvailability const&) const = default;
};

// One thing the converter can do to a selection.
struct MorphOffer {
    MorphAction action;
    MorphKind kind = MorphKind::other;
    MorphInput input;
    std::string detail;
    MorphAvailability availability;

    // "<kind>.<action id>".
    std::string id() const;
    // Another action with the same kind, detail and availability, asking nothing.
    MorphOffer doing(MorphAction other) const;

    bool operator==(MorphOffer const&) const = default;
};

}
