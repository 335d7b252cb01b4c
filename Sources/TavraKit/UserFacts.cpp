/*
 * Supplies the real account facts through the two functions of the struct. Each one asks the
 * system when it is called, not when live() runs.
 */
#include "TavraKit/UserFacts.hpp"

#include <pwd.h>
#include <unicode/locid.h>
#include <unistd.h>

namespace tavras {

UserFacts UserFacts::live()
{
    return {
        [] {
            auto const* user = ::getpwuid(::getuid());
            // Without a user entry, or with one that has no folder, the home is "/".
            std::string home = user && user->pw_dir ? user->pw_dir : "/";
            // The size test keeps a home of "/" from being cut to an empty string.
            while (home.size() > 1 && home.back() == '/')
                home.pop_back();
            return home;
        },
        []() -> std::optional<std::string> {
            std::string const country = icu::Locale::getDefault().getCountry();
            if (country.empty())
                return std::nullopt;
            return country;
        },
    };
}

}
