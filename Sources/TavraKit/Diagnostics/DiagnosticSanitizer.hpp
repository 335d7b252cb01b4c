#pragma once

#include "TavraKit/AppSettings.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/MediaReference.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tavras {

// Turns the active look and the person's settings into JSON a problem report may carry: structure,
// numbers and choices, but no names, files, display identifiers or other
// free text.
struct DiagnosticSanitizer {
    // The byte size of each of the look's media files, by file name.
    std::map<std::string, std::int64_t> mediaBytes;
    // The number each connected display is shown under, by identifier.
    std::map<std::string, std::int64_t> displayNumbers;

    Look look(Look const& look) const;
    // Pretty-printed with sorted keys; "(couldn't be written out)" when no
    // JSON can be made.
    std::string lookJSON(Look const& look) const;
    // The settings as the same kind of text.
    std::string settingsJSON(AppSettings const& settings) const;
    // What stands in place of a media file's name.
    std::string describe(std::string_view file, MediaKind kind) const;

    bool operator==(DiagnosticSanitizer const&) const = default;

private:
    std::string displayLabel(std::string const& display) const;
};

}
