#include "Platform/Regex.hpp"

#include <unicode/regex.h>

#include <stdexcept>
#include <string>

namespace tavras::platform {

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

icu::UnicodeString toUnicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUTF8(icu::UnicodeString const& text, int32_t start, int32_t end)
{
    std::string bytes;
    text.tempSubStringBetween(start, end).toUTF8String(bytes);
    return bytes;
}

// Turns increasing UTF-16 positions into UTF-8 byte offsets in one walk.
class OffsetWalk {
public:
    explicit OffsetWalk(icu::UnicodeString const& text)
        : m_text(text)
    {
    }

    std::size_t byteOffset(int32_t unit)
    {
        while (m_unit < unit) {
            auto const scalar = static_cast<char32_t>(m_text.char32At(m_unit));
            m_bytes += scalar < 0x80 ? 1 : scalar < 0x800 ? 2 : scalar < 0x10000 ? 3 : 4;
            m_unit += scalar >= 0x10000 ? 2 : 1;
        }
        return m_bytes;
    }

private:
    icu::UnicodeString const& m_text;
    int32_t m_unit = 0;
    std::size_t m_bytes = 0;
};

// Calls `each(start, end)` in UTF-16 units for every match.
template<class Each>
void forEachMatch(icu::RegexPattern const& pattern, icu::UnicodeString const& subject, Each&& each)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(subject, status));
    if (U_FAILURE(status))
        return;
    while (matcher->find(status) && U_SUCCESS(status)) {
        auto const start = matcher->start(status);
        auto const end = matcher->end(status);
        if (U_FAILURE(status))
            return;
        each(start, end);
    }
}

}

Regex::Regex(std::string_view pattern, RegexOptions options)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    uint32_t const flags = options.caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(toUnicode(pattern), flags, parseError, status));
    if (U_FAILURE(status))
        throw std::invalid_argument("Invalid regular expression \"" + std::string(pattern) + "\"");
    m_compiled = std::move(compiled);
}

std::optional<TextMatch> Regex::firstMatch(std::string_view text) const
{
    auto const subject = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(m_compiled->pattern->matcher(subject, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status))
        return std::nullopt;
    auto const start = matcher->start(status);
    auto const end = matcher->end(status);
    if (U_FAILURE(status))
        return std::nullopt;
    OffsetWalk walk(subject);
    auto const begin = walk.byteOffset(start);
    return TextMatch { begin, walk.byteOffset(end) };
}

std::vector<TextMatch> Regex::matches(std::string_view text) const
{
    auto const subject = toUnicode(text);
    OffsetWalk walk(subject);
    std::vector<TextMatch> result;
    forEachMatch(*m_compiled->pattern, subject, [&](int32_t start, int32_t end) {
        auto const begin = walk.byteOffset(start);
        result.push_back({ begin, walk.byteOffset(end) });
    });
    return result;
}

std::string Regex::replacingMatches(std::string_view text, std::function<std::string(std::string_view match)> const& replacement) const
{
    auto const subject = toUnicode(text);
    std::string result;
    int32_t copied = 0;
    forEachMatch(*m_compiled->pattern, subject, [&](int32_t start, int32_t end) {
        result += toUTF8(subject, copied, start);
        result += replacement(toUTF8(subject, start, end));
        copied = end;
    });
    result += toUTF8(subject, copied, subject.length());
    return result;
}

std::string Regex::replacingMatches(std::string_view text, std::string_view literal) const
{
    std::string const fixed(literal);
    return replacingMatches(text, [&](std::string_view) { return fixed; });
}

std::string Regex::escapedPattern(std::string_view text)
{
    static constexpr std::string_view metacharacters = "*?+[(){}^$|\\./";
    std::string result;
    result.reserve(text.size());
    for (char const c : text) {
        if (metacharacters.find(c) != std::string_view::npos)
            result += '\\';
        result += c;
    }
    return result;
}

std::optional<TextMatch> firstMatch(std::string_view pattern, std::string_view text)
{
    return Regex(pattern).firstMatch(text);
}

}
