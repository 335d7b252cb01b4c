#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::platform {

// A locale as a value: language, script, region and the regional
// preferences carried as keywords (calendar, first weekday, hour cycle,
// measurement ...). Stored as ICU's canonical identifier
// ("de_CH@calendar=buddhist;fw=mon;hours=h23"); compared by it.
struct Locale {
    std::string identifier = "en_US_POSIX";

    // An ICU identifier ("de_CH") or a language tag ("de-CH-u-fw-mon");
    // "C", "POSIX" and the empty text read as en_US_POSIX.
    static Locale named(std::string_view identifierOrTag);
    // A POSIX locale setting of the environment ("de_DE.UTF-8@euro").
    static Locale fromPosix(std::string_view setting);

    std::string language() const;
    std::optional<std::string> script() const;
    std::optional<std::string> region() const;
    // A -u- keyword by its ICU key ("calendar", "fw", "hours", "measure").
    std::optional<std::string> keyword(std::string_view key) const;
    // The language tag ("de-CH-u-fw-mon").
    std::string languageTag() const;

    // The same regional preferences with another language, script and region.
    Locale replacingLanguage(std::string_view language, std::optional<std::string> const& script, std::optional<std::string> const& region) const;

    bool operator==(Locale const&) const = default;
};

// A language identifier ("de-CH", "zh-Hant-TW") as language, script and region.
struct Language {
    std::string code;
    std::optional<std::string> script;
    std::optional<std::string> region;

    // Empty code when the identifier names no language.
    static Language parse(std::string_view identifier);

    bool operator==(Language const&) const = default;
};

}
