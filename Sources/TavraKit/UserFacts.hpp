#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tavras {

// The few facts about the person's account that the settings depend on,
// asked through a seam so that tests choose them.
struct UserFacts {
    // The home folder as the user database gives it, without a trailing "/".
    std::function<std::string()> homeFolder;
    // The region of the current locale ("DE", "AU"), nothing when it has none.
    std::function<std::optional<std::string>()> regionCode;

    static UserFacts live();
};

}
