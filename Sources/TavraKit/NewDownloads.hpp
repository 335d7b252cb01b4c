#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// Which names in the Downloads folder have just finished: new, not a
// partial file, and with no partial sibling left.
namespace NewDownloads {

// Compared in lower case.
inline constexpr std::string_view partialExtensions[] = { "download", "crdownload", "part", "partial", "tmp" };

// Hidden files, the folder's custom-icon file and partial extensions.
bool isPartial(std::string_view name);

struct Result {
    // In ascending text order.
    std::vector<std::string> finished;
    // Busy names are left out so that they are looked at again.
    std::set<std::string> known;

    bool operator==(Result const&) const = default;
};

Result finished(std::set<std::string> const& known, std::set<std::string> const& current);

}

}
