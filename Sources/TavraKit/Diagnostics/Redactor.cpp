#include "TavraKit/Diagnostics/Redactor.hpp"

#include "Platform/Regex.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Diagnostics/PathRedaction.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace tavras {

namespace {

using platform::Regex;
using platform::TextMatch;

bool isASCIIWordCharacter(char c)
{
    return platform::isASCIILetterOrDigit(c) || c == '_';
}

bool isHexDigit(char c)
{
    return platform::hexDigitValue(c) >= 0;
}

// Where a match of a rule may begin, so that a long run of letters and
// digits costs the matcher no attempt at each of its characters. Between
// two ASCII word characters there is no \b (it looks through marks and
// format characters only, and neither is ASCII), and a look-behind that
// refuses word characters refuses the second.
bool afterNoASCIIWordCharacter(std::string_view text, std::size_t at)
{
    return at == 0 || !isASCIIWordCharacter(text[at - 1]);
}

// "\b[0-9A-Fa-f]"
bool mayBeginHexWord(std::string_view text, std::size_t at)
{
    return at < text.size() && isHexDigit(text[at]) && afterNoASCIIWordCharacter(text, at);
}

// "(?<![\w:])" before a hex digit or ":"
bool mayBeginIPv6(std::string_view text, std::size_t at)
{
    return at < text.size() && (isHexDigit(text[at]) || text[at] == ':') && afterNoASCIIWordCharacter(text, at) && (at == 0 || text[at - 1] != ':');
}

// "\b\d", where the digit may be any script's
bool mayBeginNumber(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return false;
    auto const c = static_cast<unsigned char>(text[at]);
    return c >= 0x80 || (platform::isASCIIDigit(text[at]) && afterNoASCIIWordCharacter(text, at));
}

// "-?\b\d"
bool mayBeginCoordinates(std::string_view text, std::size_t at)
{
    return (at < text.size() && text[at] == '-') || mayBeginNumber(text, at);
}

// "(?<!\$)\b" before [A-Za-z0-9_]
bool mayBeginToken(std::string_view text, std::size_t at)
{
    return at < text.size() && isASCIIWordCharacter(text[at]) && afterNoASCIIWordCharacter(text, at);
}

using MayBegin = bool (*)(std::string_view text, std::size_t at);

struct FixedRule {
    Regex pattern;
    MayBegin mayBegin;
    std::string_view placeholder;
};

// Compiled once per process; Regex values are immutable and shared.
std::array<FixedRule, 2> const& addressRules()
{
    static std::array<FixedRule, 2> const rules {
        FixedRule { Regex(R"(\b[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\b)"), mayBeginHexWord, "<uuid>" },
        FixedRule { Regex(R"(\b[0-9A-Fa-f]{2}(?:[:\-][0-9A-Fa-f]{2}){5}\b)"), mayBeginHexWord, "<mac address>" },
    };
    return rules;
}

// A match that is no address (isIPv6Address) stays as it is.
FixedRule const& ipv6Rule()
{
    static FixedRule const rule { Regex(R"((?<![\w:])(?:[0-9A-Fa-f]{0,4}:){2,7}[0-9A-Fa-f]{0,4}(?![\w:]))"), mayBeginIPv6, "<ip address>" };
    return rule;
}

// The open-ended repeats are written as a fixed count followed by a
// bracketed class with "*" ("\d{3}[\d]*" for "\d{3,}", "[\s]*" for "\s*"):
// the same matches, but ICU steps back through such a loop in place, where
// it keeps a backtracking entry for every character of any other repeat and
// gives up on a run of a third of a million.
std::array<FixedRule, 3> const& numberRules()
{
    static std::array<FixedRule, 3> const rules {
        FixedRule { Regex(R"(\b(?:\d{1,3}\.){3}\d{1,3}\b)"), mayBeginNumber, "<ip address>" },
        FixedRule { Regex(R"(-?\b\d{1,3}\.\d{3}[\d]*[\s]*,[\s]*-?\d{1,3}\.\d{3}[\d]*\b)"), mayBeginCoordinates, "<coordinates>" },
        FixedRule { Regex(R"((?<!\$)\b(?=[A-Za-z0-9_]*\d)(?=[A-Za-z0-9_]*[A-Za-z])[A-Za-z0-9_]{24}[A-Za-z0-9_]*\b)"), mayBeginToken, "<token>" },
    };
    return rules;
}

// What the rules have made of a text so far, and where each piece that
// still stands as the text had it came from: what two readings of one text
// replaced can then be put together.
struct Traced {
    struct Piece {
        std::size_t at = 0;
        std::size_t from = 0;
        std::size_t length = 0;
    };

    std::string text;
    // Ascending in both `at` and `from`.
    std::vector<Piece> kept;

    static Traced whole(std::string text)
    {
        auto const length = text.size();
        return { std::move(text), { { 0, 0, length } } };
    }
};

// A rule's matches. When the engine gave up on the text, `unsearchedFrom`
// is where the search that failed began.
struct Found {
    std::vector<TextMatch> spans;
    std::optional<std::size_t> unsearchedFrom;
};

// The placeholder for text that a rule could not search through.
constexpr std::string_view unsearched = "<redacted>";

// The text with every span found replaced by what `append(result)` adds.
// Redaction fails closed: the text that a failed search left is replaced as
// a whole, never kept.
template<class Append>
Traced replacingEach(Traced const& traced, Found const& found, Append&& append)
{
    Traced result;
    result.text.reserve(traced.text.size());
    auto piece = traced.kept.begin();
    auto const copy = [&](std::size_t begin, std::size_t end) {
        if (begin == end)
            return;
        auto const at = result.text.size();
        result.text.append(traced.text, begin, end - begin);
        while (piece != traced.kept.end() && piece->at + piece->length <= begin)
            ++piece;
        for (auto p = piece; p != traced.kept.end() && p->at < end; ++p) {
            auto const first = std::max(p->at, begin);
            auto const last = std::min(p->at + p->length, end);
            result.kept.push_back({ at + (first - begin), p->from + (first - p->at), last - first });
        }
    };
    std::size_t copied = 0;
    for (auto const& span : found.spans) {
        copy(copied, span.begin);
        append(result.text);
        copied = span.end;
    }
    if (found.unsearchedFrom) {
        copy(copied, *found.unsearchedFrom);
        result.text += unsearched;
        copied = traced.text.size();
    }
    copy(copied, traced.text.size());
    return result;
}

Traced replacing(Traced const& traced, Found const& found, std::string_view placeholder)
{
    return replacingEach(traced, found, [&](std::string& result) { result += placeholder; });
}

// The matches of a pattern, sought only where `mayBegin` holds when there
// is one.
Found wholeMatches(Regex const& pattern, std::string_view text, MayBegin mayBegin = nullptr)
{
    Found found;
    auto const add = [&](platform::RegexMatch const& match) { found.spans.push_back(match.whole); };
    try {
        if (mayBegin)
            pattern.forEachMatch(text, [&](std::size_t at) { return mayBegin(text, at); }, add);
        else
            pattern.forEachMatch(text, add);
    } catch (platform::RegexSearchError const&) {
        found.unsearchedFrom = found.spans.empty() ? 0 : found.spans.back().end;
    }
    return found;
}

// ICU's \b looks through format characters (a zero-width space, a soft
// hyphen, a word joiner) and through the marks among the other characters
// drawn as nothing (variation selectors, the combining grapheme joiner) as
// if they were not there, and takes a Hangul filler for a letter, so one of
// them beside a secret would hide it. The patterns search a copy in which
// each format or default-ignorable character is a punctuation mark of the
// same UTF-8 length instead: a boundary like any other, with every byte
// offset still that of the text. A visible combining mark still joins.
std::string invisibleCharactersAsPunctuation(std::string_view text)
{
    std::string searched(text);
    for (std::size_t at = 0; at < searched.size();) {
        // None of them is ASCII.
        if (static_cast<unsigned char>(searched[at]) < 0x80) {
            ++at;
            continue;
        }
        auto const [scalar, length] = platform::scalarAt(searched, at);
        if (platform::isFormatCharacter(scalar) || platform::isDefaultIgnorable(scalar))
            searched.replace(at, length, length == 2 ? "\u00B6" : length == 3 ? "\u2022" : "\U00010100");
        at += length;
    }
    return searched;
}

// The matches of a rule that bounds its secret with \b.
Found boundedMatches(FixedRule const& rule, std::string_view text)
{
    auto const searched = invisibleCharactersAsPunctuation(text);
    return wholeMatches(rule.pattern, searched, rule.mayBegin);
}

bool isMailDomainCharacter(char c)
{
    return platform::isASCIILetterOrDigit(c) || c == '.' || c == '-';
}

bool isMailLocalCharacter(char c)
{
    return isMailDomainCharacter(c) || c == '_' || c == '%' || c == '+';
}

// Where "[A-Za-z0-9.\-]+\.[A-Za-z]{2,}" ends when matched from `start`: the
// longest domain run backs off to its last "." that has a domain character
// before it and two letters after it.
std::optional<std::size_t> mailDomainEnd(std::string_view text, std::size_t start)
{
    auto runEnd = start;
    while (runEnd < text.size() && isMailDomainCharacter(text[runEnd]))
        ++runEnd;
    for (auto dot = runEnd; dot-- > start + 1;) {
        if (text[dot] != '.' || dot + 2 >= text.size() || !platform::isASCIILetter(text[dot + 1]) || !platform::isASCIILetter(text[dot + 2]))
            continue;
        auto end = dot + 1;
        while (end < text.size() && platform::isASCIILetter(text[end]))
            ++end;
        return end;
    }
    return std::nullopt;
}

// The matches of "[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}", found
// without a backtracking matcher: that restarts at every character of a
// local-part run, which costs quadratic time on a long run without "@" (a
// hash, a dump). Every start in one run meets the same "@" and the same
// domain, so one look per run finds the same matches.
std::vector<platform::TextMatch> mailAddresses(std::string_view text)
{
    std::vector<platform::TextMatch> found;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!isMailLocalCharacter(text[at])) {
            ++at;
            continue;
        }
        auto runEnd = at;
        while (runEnd < text.size() && isMailLocalCharacter(text[runEnd]))
            ++runEnd;
        auto const end = runEnd < text.size() && text[runEnd] == '@' ? mailDomainEnd(text, runEnd + 1) : std::nullopt;
        if (end) {
            found.push_back({ at, *end });
            at = *end;
        } else {
            at = runEnd;
        }
    }
    return found;
}

// Clock times and short digit runs with colons look like IPv6 too; only a
// "::", more than three colons or a hex letter make an address.
bool isIPv6Address(std::string_view match)
{
    bool const compressed = match.find("::") != std::string_view::npos;
    bool const manyColons = std::count(match.begin(), match.end(), ':') >= 4;
    bool const hexLetter = std::any_of(match.begin(), match.end(), [](char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
    return compressed || manyColons || hexLetter;
}

struct HomeShortened {
    Traced traced;
    // Where each "~" written for the home folder stands.
    std::vector<std::size_t> tildes;
};

HomeShortened replacingHome(Traced traced, std::optional<Regex> const& pattern)
{
    if (!pattern)
        return { std::move(traced), {} };
    HomeShortened result;
    result.traced = replacingEach(traced, wholeMatches(*pattern, traced.text), [&](std::string& shortened) {
        result.tildes.push_back(shortened.size());
        shortened += '~';
    });
    return result;
}

Traced replacingPaths(HomeShortened const& home)
{
    auto const paths = PathRedaction::shortenedPaths(home.traced.text, Redactor::knownFolders(), home.tildes);
    Found found;
    for (auto const& path : paths)
        found.spans.push_back({ path.begin, path.end });
    auto next = paths.begin();
    return replacingEach(home.traced, found, [&](std::string& result) { result += (next++)->shortForm; });
}

Traced replacingWords(Traced traced, std::vector<Regex> const& words, std::string_view placeholder)
{
    for (auto const& pattern : words)
        traced = replacing(traced, wholeMatches(pattern, traced.text), placeholder);
    return traced;
}

void keepLongestFirst(std::vector<std::string>& words)
{
    std::vector<std::pair<std::size_t, std::string>> counted;
    for (auto& word : words) {
        auto const count = platform::characterCount(word);
        if (count > 2)
            counted.emplace_back(count, std::move(word));
    }
    std::sort(counted.begin(), counted.end(), [](auto const& a, auto const& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    counted.erase(std::unique(counted.begin(), counted.end()), counted.end());
    words.clear();
    for (auto& [count, word] : counted)
        words.push_back(std::move(word));
}

std::vector<std::string> nameParts(std::vector<std::string> const& userNames)
{
    std::vector<std::string> parts;
    for (auto const& name : userNames) {
        parts.push_back(platform::trimmedWhitespace(name));
        std::u32string piece;
        auto flush = [&] {
            parts.push_back(platform::trimmedWhitespace(platform::fromScalars(piece)));
            piece.clear();
        };
        for (char32_t const scalar : platform::scalars(name)) {
            if (platform::isAlphanumeric(scalar))
                piece += scalar;
            else
                flush();
        }
        flush();
    }
    keepLongestFirst(parts);
    return parts;
}

// The patterns that the identity gives.
struct IdentityPatterns {
    std::optional<Regex> home;
    std::vector<Regex> hostNames;
    std::vector<Regex> nameParts;
};

std::optional<Regex> homePattern(std::string home)
{
    if (!home.empty() && home.back() == '/')
        home.pop_back();
    if (platform::characterCount(home) < 2)
        return std::nullopt;
    return Regex(Regex::escapedPattern(home) + R"((?=/|[\s"'),\]]|$))");
}

std::vector<Regex> wordPatterns(std::vector<std::string> const& words)
{
    std::vector<Regex> patterns;
    for (auto const& word : words)
        patterns.emplace_back(R"((?<![\p{L}\p{N}]))" + Regex::escapedPattern(word) + R"((?![\p{L}\p{N}]))", platform::RegexOptions { .caseInsensitive = true });
    return patterns;
}

// Compiling a case-insensitive name pattern takes milliseconds, and a
// report redacts each of its fields several times with one identity: the
// last identity's patterns are kept. Compiled patterns are immutable, so
// callers on other threads share them.
std::shared_ptr<IdentityPatterns const> identityPatterns(Redactor::Identity const& identity)
{
    static std::mutex mutex;
    static Redactor::Identity lastIdentity;
    static std::shared_ptr<IdentityPatterns const> last;
    std::lock_guard const lock(mutex);
    if (!last || !(lastIdentity == identity)) {
        auto hosts = identity.hostNames;
        keepLongestFirst(hosts);
        last = std::make_shared<IdentityPatterns const>(
            IdentityPatterns { homePattern(identity.homeDirectory), wordPatterns(hosts), wordPatterns(nameParts(identity.userNames)) });
        lastIdentity = identity;
    }
    return last;
}

Traced redacted(IdentityPatterns const& identity, Traced traced)
{
    traced = replacingPaths(replacingHome(std::move(traced), identity.home));
    traced = replacing(traced, Found { mailAddresses(traced.text), std::nullopt }, "<email>");
    for (auto const& rule : addressRules())
        traced = replacing(traced, boundedMatches(rule, traced.text), rule.placeholder);
    auto ipv6 = boundedMatches(ipv6Rule(), traced.text);
    std::erase_if(ipv6.spans, [&](TextMatch span) { return !isIPv6Address(std::string_view(traced.text).substr(span.begin, span.end - span.begin)); });
    traced = replacing(traced, ipv6, ipv6Rule().placeholder);
    for (auto const& rule : numberRules())
        traced = replacing(traced, boundedMatches(rule, traced.text), rule.placeholder);
    traced = replacingWords(std::move(traced), identity.hostNames, "<computer name>");
    return replacingWords(std::move(traced), identity.nameParts, "<name>");
}

// One span of the input and what the rules put in its place.
struct Replacement {
    TextMatch span;
    std::string text;
};

// What the rules replaced, in the input's offsets: the text between two
// pieces that still stand as the input had them stands for the input
// between them.
std::vector<Replacement> replacements(Traced const& traced, std::size_t inputLength)
{
    std::vector<Replacement> result;
    std::size_t at = 0;
    std::size_t from = 0;
    auto const gap = [&](std::size_t nextAt, std::size_t nextFrom) {
        if (nextAt > at || nextFrom > from)
            result.push_back({ { from, nextFrom }, traced.text.substr(at, nextAt - at) });
    };
    for (auto const& piece : traced.kept) {
        gap(piece.at, piece.from);
        at = piece.at + piece.length;
        from = piece.from + piece.length;
    }
    gap(traced.text.size(), inputLength);
    return result;
}

// Every run of the scalars that `dropped` picks.
Found droppedRuns(std::string_view text, std::function<bool(char32_t)> const& dropped)
{
    Found found;
    for (std::size_t at = 0; at < text.size();) {
        auto const [scalar, length] = platform::scalarAt(text, at);
        if (dropped(scalar)) {
            if (!found.spans.empty() && found.spans.back().end == at)
                found.spans.back().end += length;
            else
                found.spans.push_back({ at, at + length });
        }
        at += length;
    }
    return found;
}

Traced withoutDropped(Traced const& traced, std::function<bool(char32_t)> const& dropped)
{
    return replacing(traced, droppedRuns(traced.text, dropped), "");
}

}

std::set<std::string> const& Redactor::knownFolders()
{
    static std::set<std::string> const folders { "Desktop", "Documents", "Downloads", "Pictures", "Movies", "Music", "Library", "Applications", "Public" };
    return folders;
}

std::string Redactor::redact(std::string_view input) const
{
    return redacted(*identityPatterns(identity), Traced::whole(platform::repairedUTF8(input))).text;
}

std::string Redactor::redactDropping(std::string_view input, std::function<bool(char32_t)> const& dropped) const
{
    auto const patterns = identityPatterns(identity);
    auto const text = Traced::whole(platform::repairedUTF8(input));
    auto all = replacements(redacted(*patterns, text), text.text.size());
    auto const cleaned = replacements(redacted(*patterns, withoutDropped(text, dropped)), text.text.size());
    all.insert(all.end(), cleaned.begin(), cleaned.end());
    // Where the two readings' replacements overlap, the one that begins first
    // grows over the other, taking its text when it reaches further.
    std::stable_sort(all.begin(), all.end(), [](Replacement const& a, Replacement const& b) {
        return a.span.begin != b.span.begin ? a.span.begin < b.span.begin : a.span.end > b.span.end;
    });
    Found found;
    std::vector<std::string> texts;
    for (auto& replacement : all) {
        if (!found.spans.empty() && replacement.span.begin < found.spans.back().end) {
            if (replacement.span.end > found.spans.back().end) {
                found.spans.back().end = replacement.span.end;
                texts.back() += replacement.text;
            }
            continue;
        }
        found.spans.push_back(replacement.span);
        texts.push_back(std::move(replacement.text));
    }
    auto next = texts.begin();
    return withoutDropped(replacingEach(text, found, [&](std::string& result) { result += *next++; }), dropped).text;
}

}
