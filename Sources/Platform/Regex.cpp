#include "Platform/Regex.hpp"

#include <unicode/regex.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tavras::platform {

namespace {

icu::UnicodeString toUnicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::size_t utf8Length(icu::UnicodeString const& text, int32_t units)
{
    std::string bytes;
    text.tempSubString(0, units).toUTF8String(bytes);
    return bytes.size();
}

}

std::optional<TextMatch> firstMatch(std::string_view pattern, std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(toUnicode(pattern), 0, parseError, status));
    if (U_FAILURE(status))
        throw std::invalid_argument("Invalid regular expression \"" + std::string(pattern) + "\"");
    auto const subject = toUnicode(text);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(subject, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status))
        return std::nullopt;
    auto const start = matcher->start(status);
    auto const end = matcher->end(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return TextMatch { utf8Length(subject, start), utf8Length(subject, end) };
}

}
