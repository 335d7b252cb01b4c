#pragma once

#include "TavraKit/Morph/ConverterSlice.hpp"
#include "TavraKit/Morph/ConverterWheelItem.hpp"
#include "TavraKit/Morph/ConverterWheelSettings.hpp"
#include "TavraKit/Morph/MorphKind.hpp"
#include "TavraKit/Morph/MorphOffer.hpp"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

namespace MorphKinds {

// The kinds with a wheel of their own, in a settings page's order; folders count as other.
std::array<MorphKind, 8> const& wheelKinds();

}

// The kind's name on a settings page of the wheel.
std::string_view wheelTitle(MorphKind);

// Building the converter wheel from the catalogue's offers.
namespace ConverterWheelMenu {

struct File {
    std::string name;
    bool isFolder = false;
};

std::vector<ConverterSlice> defaults(MorphKind kind);
// One kind shared by every file, else other; folders and unreadable files are other.
MorphKind kind(std::vector<File> const& files);
// The items to draw, in the stored wheel's order; offers that cannot run are left out.
std::vector<ConverterWheelItem> shown(ConverterWheelSettings const& settings, MorphKind kind, int fileCount,
    std::set<std::string> const& sourceExtensions, MorphCapabilities const& capabilities);
// Every item a wheel of the kind may hold, ready or not.
std::vector<ConverterWheelItem> candidates(MorphKind kind, MorphCapabilities const& capabilities);
// Editor actions folded into the editor slice, preset choices restored,
// unknown and repeated ids dropped, at most eight.
std::vector<ConverterSlice> sanitized(std::vector<ConverterSlice> const& slices, MorphKind kind);
// Cropping for pictures, editing for clips and sounds.
std::optional<ConverterSlice> editor(MorphKind kind);
bool usesEditor(MorphAction action, MorphKind kind);
std::vector<ConverterWheelItem> items(MorphOffer const& offer);

}

}
