/*
 * Runs regular expressions with ICU directly on UTF-8 text and reports matches as byte offsets. A
 * compiled pattern is shared and never changed, while each search makes a matcher of its own with
 * its own error status. The searching and replacing methods go through one visitor that walks the
 * matches in order, except the overload that tries chosen offsets, which drives the matcher
 * itself. ICU's failure codes become exceptions, so a search that breaks off is not taken for one
 * that found nothing more.
 */
#include "Platform/Regex.hpp"

#include "Platform/Text.hpp"

#include <unicode/regex.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace tavras::platform {

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

void throwIfFailed(UErrorCode status)
{
    if (U_FAILURE(status))
        throw RegexSearchError("The regular expression search gave up (" + std::string(u_errorName(status)) + ")");
}

// A matcher over the UTF-8 text in place: ICU's native indexes on UTF-8
// are byte offsets, so the offsets need no conversion.
class Search {
public:
    // m_status is declared first because both initialisers write to it, and the matcher last so
    // that it is destroyed before the text it reads. The viewed text must outlive the search. A
    // failure is thrown before m_matcher, which may then be null, is used.
    Search(icu::RegexPattern const& pattern, std::string_view text)
        : m_subject(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &m_status), utext_close)
        , m_matcher(pattern.matcher(m_status))
    {
        throwIfFailed(m_status);
        m_matcher->reset(m_subject.get());
    }

    icu::RegexMatcher& matcher() { return *m_matcher; }
    UErrorCode& status() { return m_status; }

    // Valid only after a successful find() or lookingAt(). ICU reports -1 for a group that took no
    // part: (a)|(b) on "b" gives the whole match 0 to 1, no group 1, and group 2 from 0 to 1.
    RegexMatch match()
    {
        RegexMatch match;
        match.whole = { static_cast<std::size_t>(m_matcher->start64(m_status)), static_cast<std::size_t>(m_matcher->end64(m_status)) };
        for (int32_t g = 1; g <= m_matcher->groupCount(); ++g) {
            auto const start = m_matcher->start64(g, m_status);
            if (start < 0)
                match.groups.emplace_back();
            else
                match.groups.push_back(TextMatch { static_cast<std::size_t>(start), static_cast<std::size_t>(m_matcher->end64(g, m_status)) });
        }
        throwIfFailed(m_status);
        return match;
    }

private:
    UErrorCode m_status = U_ZERO_ERROR;
    std::unique_ptr<UText, UText* (*)(UText*)> m_subject;
    std::unique_ptr<icu::RegexMatcher> m_matcher;
};

// Calls `each(match)` for every match from left to right until it returns
// false. A failed search throws: ICU ends it as if nothing more were there.
template<class Each>
void visitMatches(icu::RegexPattern const& pattern, std::string_view text, Each&& each)
{
    Search search(pattern, text);
    while (search.matcher().find(search.status())) {
        if (!each(search.match()))
            return;
    }
    throwIfFailed(search.status());
}

std::string_view slice(std::string_view text, TextMatch span)
{
    return text.substr(span.begin, span.end - span.begin);
}

// Every match replaced by what `append(result, match)` adds; the text
// between matches is copied byte for byte.
template<class Append>
std::string replacing(icu::RegexPattern const& pattern, std::string_view text, Append&& append)
{
    std::string result;
    result.reserve(text.size());
    // Where the text not yet copied begins. For "a1b2" and \d, the matches at 1 and 3 bring along
    // "a" and "b", and the tail from 4 is empty.
    std::size_t copied = 0;
    visitMatches(pattern, text, [&](RegexMatch const& match) {
        result.append(text.substr(copied, match.whole.begin - copied));
        append(result, match);
        copied = match.whole.end;
        return true;
    });
    result.append(text.substr(copied));
    return result;
}

}

Regex::Regex(std::string_view pattern, RegexOptions options)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    uint32_t const flags = options.caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
    auto const source = icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(source, flags, parseError, status));
    if (U_FAILURE(status))
        throw std::invalid_argument("Invalid regular expression \"" + std::string(pattern) + "\"");
    m_compiled = std::move(compiled);
}

std::optional<TextMatch> Regex::firstMatch(std::string_view text) const
{
    std::optional<TextMatch> first;
    visitMatches(*m_compiled->pattern, text, [&](RegexMatch const& match) {
        first = match.whole;
        return false;
    });
    return first;
}

std::vector<RegexMatch> Regex::matches(std::string_view text) const
{
    std::vector<RegexMatch> result;
    forEachMatch(text, [&](RegexMatch const& match) { result.push_back(match); });
    return result;
}

void Regex::forEachMatch(std::string_view text, std::function<void(RegexMatch const&)> const& each) const
{
    visitMatches(*m_compiled->pattern, text, [&](RegexMatch const& match) {
        each(match);
        return true;
    });
}

void Regex::forEachMatch(std::string_view text, std::function<bool(std::size_t offset)> const& mayBegin,
    std::function<void(RegexMatch const&)> const& each) const
{
    // An attempt at one offset is the one that a global search makes there,
    // with the text before it in view of look-behind and \b.
    Search search(*m_compiled->pattern, text);
    // Goes up to and including the end of the text, where an empty match is still possible;
    // mayBegin is asked about that offset too.
    for (std::size_t at = 0; at <= text.size();) {
        // A byte of the form 10xxxxxx lies inside a character, where no match may begin: in "é",
        // C3 A9, the second byte is passed over without asking mayBegin.
        if ((at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) || !mayBegin(at)) {
            ++at;
            continue;
        }
        bool const found = search.matcher().lookingAt(static_cast<int64_t>(at), search.status());
        throwIfFailed(search.status());
        if (!found) {
            ++at;
            continue;
        }
        auto const match = search.match();
        each(match);
        // Going on from the end keeps matches from overlapping, and at + 1 gets past an empty
        // match, which would otherwise be found forever.
        at = std::max(match.whole.end, at + 1);
    }
}

std::string Regex::replacingMatches(std::string_view text, std::function<std::string(std::string_view match)> const& replacement) const
{
    // What comes back is well-formed text even where the input was not.
    std::string repaired;
    // `repaired` has to live until the replacing is done because the view may point into it. Match
    // offsets refer to this repaired text, not to the argument.
    text = repairedUTF8(text, repaired);
    return replacing(*m_compiled->pattern, text, [&](std::string& result, RegexMatch const& match) {
        result += replacement(slice(text, match.whole));
    });
}

std::string Regex::replacingMatches(std::string_view text, std::string_view literal) const
{
    // No template is read here: "$1" or a backslash in the literal is inserted as it stands.
    return replacingMatches(text, [&](std::string_view) { return std::string(literal); });
}

std::string Regex::replacingMatchesWithTemplate(std::string_view text, std::string_view replacementTemplate) const
{
    return replacing(*m_compiled->pattern, text, [&](std::string& result, RegexMatch const& match) {
        for (std::size_t i = 0; i < replacementTemplate.size(); ++i) {
            char const c = replacementTemplate[i];
            if (c == '\\' && i + 1 < replacementTemplate.size()) {
                result.push_back(replacementTemplate[++i]);
            } else if (c == '$' && i + 1 < replacementTemplate.size() && replacementTemplate[i + 1] >= '0' && replacementTemplate[i + 1] <= '9') {
                // One digit only: "$12" is group 1 followed by "2". A number beyond the pattern's
                // groups adds nothing.
                auto const group = static_cast<std::size_t>(replacementTemplate[++i] - '0');
                if (group == 0)
                    result.append(slice(text, match.whole));
                else if (group <= match.groups.size() && match.groups[group - 1])
                    result.append(slice(text, *match.groups[group - 1]));
            } else {
                result.push_back(c);
            }
        }
    });
}

std::string Regex::escapedPattern(std::string_view text)
{
    static constexpr std::string_view metacharacters = "*?+[(){}^$|\\./";
    std::string result;
    result.reserve(text.size());
    for (char const c : text) {
        // So "a.b" becomes "a\.b"; the bytes of non-ASCII characters equal none of these and pass
        // through.
        if (metacharacters.find(c) != std::string_view::npos)
            result += '\\';
        result += c;
    }
    return result;
}

}
