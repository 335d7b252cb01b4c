#include "Platform/Regex.hpp"

#include <unicode/regex.h>

#include <map>
#include <memory>
#include <mutex>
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
