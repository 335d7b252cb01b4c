#pragma once

#include "TavraKit/CompanionChoice.hpp"

#include <optional>
#include <set>
#include <string>

namespace tavras {

// Which of the person's pick and the scene's suggestion is shown.
struct ShownCompanion {
    enum class Source { pick, scene };
    // Why the person's pick is not shown.
    enum class Blocked { missing };

    std::optional<CompanionChoice> choice;
    Source source = Source::scene;
    std::optional<Blocked> blocked;

    // A known pick is shown at its own pace but at the scene's spot; the
    // suggestion's id is not checked.
    static ShownCompanion resolve(std::optional<CompanionChoice> const& pick, std::optional<CompanionChoice> const& suggestion,
        std::set<std::string> const& petIDs);

    bool operator==(ShownCompanion const&) const = default;
};

}
