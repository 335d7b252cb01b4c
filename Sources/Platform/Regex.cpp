#include "Platform/Regex.hpp"

#include <unicode/regex.h>

#include <map>
#include <memory>
#include <mutex>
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

namespace {

// Compiled patterns are kept: a pattern is shared by every call that uses it.
icu::RegexPattern const& compiled(std::string_view pattern)
{
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<icu::RegexPattern>, std::less<>> patterns;
    std::lock_guard guard(lock);
    if (auto const found = patterns.find(pattern); found != patterns.end())
        return *found->second;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> made(icu::RegexPattern::compile(toUnicode(pattern), 0, parseError, status));
    if (U_FAILURE(status))
        throw std::invalid_argument("Invalid regular expression \"" + std::string(pattern) + "\"");
    return *patterns.emplace(std::string(pattern), std::move(made)).first->second;
}

}

std::vector<RegexMatch> allMatches(std::string_view pattern, std::string_view text)
{
    auto const& regex = compiled(pattern);
    UErrorCode status = U_ZERO_ERROR;
    // On UTF-8 text ICU's native indexes are byte offsets.
    std::unique_ptr<UText, UText* (*)(UText*)> subject(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status), utext_close);
    std::unique_ptr<icu::RegexMatcher> matcher(regex.matcher(status));
    if (U_FAILURE(status))
        return {};
    matcher->reset(subject.get());
    std::vector<RegexMatch> matches;
    int32_t const groupCount = matcher->groupCount();
    while (matcher->find(status) && U_SUCCESS(status)) {
        RegexMatch match;
        match.whole = { static_cast<std::size_t>(matcher->start64(status)), static_cast<std::size_t>(matcher->end64(status)) };
        for (int32_t g = 1; g <= groupCount; ++g) {
            auto const start = matcher->start64(g, status);
            if (start < 0)
                match.groups.emplace_back();
            else
                match.groups.push_back(TextMatch { static_cast<std::size_t>(start), static_cast<std::size_t>(matcher->end64(g, status)) });
        }
        if (U_FAILURE(status))
            break;
        matches.push_back(std::move(match));
    }
    return matches;
}

std::string replacingMatches(std::string_view pattern, std::string_view text, std::string_view replacement)
{
    auto const matches = allMatches(pattern, text);
    if (matches.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    for (auto const& match : matches) {
        result.append(text.substr(at, match.whole.begin - at));
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            char const c = replacement[i];
            if (c == '\\' && i + 1 < replacement.size()) {
                result.push_back(replacement[++i]);
            } else if (c == '$' && i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9') {
                std::size_t const group = static_cast<std::size_t>(replacement[++i] - '0');
                if (group == 0)
                    result.append(text.substr(match.whole.begin, match.whole.end - match.whole.begin));
                else if (group <= match.groups.size() && match.groups[group - 1])
                    result.append(text.substr(match.groups[group - 1]->begin, match.groups[group - 1]->end - match.groups[group - 1]->begin));
            } else {
                result.push_back(c);
            }
        }
        at = match.whole.end;
    }
    result.append(text.substr(at));
    return result;
}

}
