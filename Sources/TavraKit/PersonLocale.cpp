/*
 * Combines the person's language with the locale of their formats. The two are read through a pair
 * of functions in System, so a caller can supply others than the live ones, which read the
 * environment.
 */
#include "TavraKit/PersonLocale.hpp"

#include "Platform/RelativeDay.hpp"
#include "Platform/Text.hpp"

#include <cstdlib>

namespace tavras::PersonLocale {

namespace {

// An unset variable and an empty one both come back as empty text.
std::string environment(char const* name)
{
    char const* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}

System System::live()
{
    return {
        [] {
            std::vector<std::string> result;
            std::string const list = environment("LANGUAGE");
            for (auto const piece : platform::split(list, ":"))
                if (!piece.empty())
                    result.emplace_back(piece);
            return result;
        },
        [] {
            // The first variable that is not empty wins, so LC_ALL overrides LC_TIME, and LANG is
            // the fallback.
            for (char const* name : { "LC_ALL", "LC_TIME", "LANG" }) {
                auto const value = environment(name);
                if (!value.empty())
                    return platform::Locale::fromPosix(value);
            }
            return platform::Locale {};
        },
    };
}

platform::Locale current(System const& system)
{
    return locale(system.preferredLanguages(), system.formats());
}

platform::Locale locale(std::vector<std::string> const& preferredLanguages, platform::Locale const& formats)
{
    if (preferredLanguages.empty())
        return formats;
    // Only the first language counts: "de:fr" in LANGUAGE asks for German, while the region still
    // comes from `formats`.
    auto const language = platform::Language::parse(preferredLanguages.front());
    if (language.code.empty())
        return formats;
    return formats.replacingLanguage(language.code, language.script, formats.region());
}

std::string relativeDay(int days, platform::Locale const& locale)
{
    return platform::relativeDayText(days, locale);
}

}
