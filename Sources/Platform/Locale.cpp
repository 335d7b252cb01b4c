/*
 * Turns locale names from several notations into ICU's form and answers questions about them.
 * icuLocale does the parsing for both Locale::named and Language::parse. A Locale keeps only the
 * identifier string, so each accessor builds an ICU locale from it again; a missing script or
 * region comes back as nothing through nonEmpty.
 */
#include "Platform/Locale.hpp"

#include <unicode/locid.h>

namespace tavras::platform {

namespace {

icu::Locale icuLocale(std::string_view text)
{
    std::string const owned(text);
    if (owned.empty() || owned == "C" || owned == "POSIX")
        return icu::Locale("en_US_POSIX");
    // A hyphen marks a language tag such as "de-CH"; text that ICU refuses as a tag is still tried
    // as an identifier below.
    if (owned.find('-') != std::string::npos) {
        UErrorCode status = U_ZERO_ERROR;
        auto locale = icu::Locale::forLanguageTag(owned, status);
        if (U_SUCCESS(status) && !locale.isBogus())
            return locale;
    }
    return icu::Locale::createCanonical(owned.c_str());
}

std::optional<std::string> nonEmpty(char const* text)
{
    if (!text || !*text)
        return std::nullopt;
    return std::string(text);
}

}

Locale Locale::named(std::string_view identifierOrTag)
{
    auto locale = icuLocale(identifierOrTag);
    if (locale.isBogus())
        return {};
    return { locale.getName() };
}

Locale Locale::fromPosix(std::string_view setting)
{
    // "de_DE.UTF-8@euro": the codeset and modifier say nothing of formats.
    auto const cut = setting.find_first_of(".@");
    // The cut comes before parsing also because the hyphen in "UTF-8" would make icuLocale try a
    // language tag. "C.UTF-8" becomes "C" and so en_US_POSIX; without either character the whole
    // setting is used.
    return named(setting.substr(0, cut));
}

std::string Locale::language() const { return icu::Locale(identifier.c_str()).getLanguage(); }
std::optional<std::string> Locale::script() const { return nonEmpty(icu::Locale(identifier.c_str()).getScript()); }
std::optional<std::string> Locale::region() const { return nonEmpty(icu::Locale(identifier.c_str()).getCountry()); }

std::optional<std::string> Locale::keyword(std::string_view key) const
{
    UErrorCode status = U_ZERO_ERROR;
    std::string value;
    icu::StringByteSink<std::string> sink(&value);
    icu::Locale(identifier.c_str()).getKeywordValue(std::string(key), sink, status);
    if (U_FAILURE(status) || value.empty())
        return std::nullopt;
    return value;
}

std::string Locale::languageTag() const
{
    UErrorCode status = U_ZERO_ERROR;
    auto tag = icu::Locale(identifier.c_str()).toLanguageTag<std::string>(status);
    return U_SUCCESS(status) ? tag : std::string("und");
}

Locale Locale::replacingLanguage(std::string_view language, std::optional<std::string> const& script, std::optional<std::string> const& region) const
{
    icu::Locale const current(identifier.c_str());
    std::string const base = std::string(language) + (script ? "_" + *script : "") + (region ? "_" + *region : "");
    icu::Locale result(base.c_str());
    UErrorCode status = U_ZERO_ERROR;
    // ICU gives a null enumeration when there are no keywords. A failed status makes the ICU calls
    // after it do nothing, so the first error ends the loop. From "de_CH@calendar=buddhist", "fr"
    // with region "CA" gives "fr_CA@calendar=buddhist".
    std::unique_ptr<icu::StringEnumeration> keys(current.createKeywords(status));
    if (keys && U_SUCCESS(status)) {
        while (char const* key = keys->next(nullptr, status)) {
            std::string value;
            icu::StringByteSink<std::string> sink(&value);
            current.getKeywordValue(key, sink, status);
            result.setKeywordValue(key, value.c_str(), status);
        }
    }
    return { result.getName() };
}

Language Language::parse(std::string_view identifier)
{
    // Has to come first, since icuLocale reads empty text as en_US_POSIX and would give "en".
    if (identifier.empty())
        return {};
    auto const locale = icuLocale(identifier);
    return { locale.getLanguage(), nonEmpty(locale.getScript()), nonEmpty(locale.getCountry()) };
}

}
