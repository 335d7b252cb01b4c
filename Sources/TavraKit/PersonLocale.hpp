#pragma once

#include "Platform/Locale.hpp"

#include <functional>
#include <string>
#include <vector>

namespace tavras {

// Widget texts speak the person's first preferred language with the
// regional formats of the machine's format locale.
namespace PersonLocale {

    // Where the preferred languages and the format locale come from.
    struct System {
        std::function<std::vector<std::string>()> preferredLanguages;
        std::function<platform::Locale()> formats;

        // LANGUAGE (a list separated by ":") for the languages; LC_ALL,
        // LC_TIME or LANG, the first one set, for the formats.
        static System live();
    };

    // Computed afresh on each call.
    platform::Locale current(System const& system = System::live());
    platform::Locale locale(std::vector<std::string> const& preferredLanguages, platform::Locale const& formats);
    // "Yesterday", "Today", "Tomorrow", "In 3 days", as a sentence starts.
    std::string relativeDay(int days, platform::Locale const& locale);

}

}
