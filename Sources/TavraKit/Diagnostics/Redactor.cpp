#include "TavraKit/Diagnostics/Redactor.hpp"

#include "Platform/Regex.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Diagnostics/PathRedaction.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace tavras {

namespace {

using platform::Regex;

struct FixedRule {
    Regex pattern;
    std::string_view placeholder;
};

// Compiled once per process; Regex values are immutable and shared.
std::array<FixedRule, 2> const& addressRules()
{
    static std::array<FixedRule, 2> const rules {
        FixedRule { Regex(R"(\b[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\b)"), "<uuid>" },
        FixedRule { Regex(R"(\b[0-9A-Fa-f]{2}(?:[:\-][0-9A-Fa-f]{2}){5}\b)"), "<mac address>" },
    };
    return rules;
}

Regex const& ipv6Pattern()
{
    static Regex const pattern(R"((?<![\w:])(?:[0-9A-Fa-f]{0,4}:){2,7}[0-9A-Fa-f]{0,4}(?![\w:]))");
    return pattern;
}

std::array<FixedRule, 3> const& numberRules()
{
    static std::array<FixedRule, 3> const rules {
        FixedRule { Regex(R"(\b(?:\d{1,3}\.){3}\d{1,3}\b)"), "<ip address>" },
        FixedRule { Regex(R"(-?\b\d{1,3}\.\d{3,}\s*,\s*-?\d{1,3}\.\d{3,}\b)"), "<coordinates>" },
        FixedRule { Regex(R"((?<!\$)\b(?=[A-Za-z0-9_]*\d)(?=[A-Za-z0-9_]*[A-Za-z])[A-Za-z0-9_]{24,}\b)"), "<token>" },
    };
    return rules;
}

// The text with each span replaced by what `append(result, spanText)` adds.
template<class Append>
std::string spliced(std::string_view text, std::vector<platform::TextMatch> const& spans, Append&& append)
{
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    for (auto const& span : spans) {
        result.append(text.substr(copied, span.begin - copied));
        append(result, text.substr(span.begin, span.end - span.begin));
        copied = span.end;
    }
    result.append(text.substr(copied));
    return result;
}

std::vector<platform::TextMatch> wholeMatches(Regex const& pattern, std::string_view text)
{
    std::vector<platform::TextMatch> spans;
    for (auto const& match : pattern.matches(text))
        spans.push_back(match.whole);
    return spans;
}

// ICU's \b looks through format characters (a zero-width space, a soft
// hyphen, a word joiner) as if they were not there, so one of them beside a
// secret would hide it. The patterns search a copy in which each is a
// punctuation mark of the same UTF-8 length instead: a boundary like any
// other, with every byte offset still that of the text.
std::string formatCharactersAsPunctuation(std::string_view text)
{
    std::string searched(text);
    for (std::size_t at = 0; at < searched.size();) {
        // No format character is ASCII.
        if (static_cast<unsigned char>(searched[at]) < 0x80) {
            ++at;
            continue;
        }
        auto const [scalar, length] = platform::scalarAt(searched, at);
        if (platform::isFormatCharacter(scalar))
            searched.replace(at, length, length == 2 ? "\u00B6" : length == 3 ? "\u2022" : "\U00010100");
        at += length;
    }
    return searched;
}

template<class Replacement>
std::string replacing(Regex const& pattern, std::string_view text, Replacement&& replacement)
{
    return spliced(text, wholeMatches(pattern, formatCharactersAsPunctuation(text)),
        [&](std::string& result, std::string_view match) { result += replacement(match); });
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
std::string ipv6Replacement(std::string_view match)
{
    bool const compressed = match.find("::") != std::string_view::npos;
    bool const manyColons = std::count(match.begin(), match.end(), ':') >= 4;
    bool const hexLetter = std::any_of(match.begin(), match.end(), [](char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
    return compressed || manyColons || hexLetter ? "<ip address>" : std::string(match);
}

struct HomeShortened {
    std::string text;
    // Where each "~" written for the home folder stands.
    std::vector<std::size_t> tildes;
};

HomeShortened replacingHome(std::string const& text, std::string home)
{
    if (!home.empty() && home.back() == '/')
        home.pop_back();
    if (platform::characterCount(home) < 2)
        return { text, {} };
    Regex const pattern(Regex::escapedPattern(home) + R"((?=/|[\s"'),\]]|$))");
    HomeShortened result;
    result.text = spliced(text, wholeMatches(pattern, text), [&](std::string& shortened, std::string_view) {
        result.tildes.push_back(shortened.size());
        shortened += '~';
    });
    return result;
}

std::string replacingWords(std::string text, std::vector<std::string> const& words, std::string_view placeholder)
{
    for (auto const& word : words) {
        Regex const pattern(R"((?<![\p{L}\p{N}]))" + Regex::escapedPattern(word) + R"((?![\p{L}\p{N}]))", { .caseInsensitive = true });
        text = pattern.replacingMatches(text, placeholder);
    }
    return text;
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

}

std::set<std::string> const& Redactor::knownFolders()
{
    static std::set<std::string> const folders { "Desktop", "Documents", "Downloads", "Pictures", "Movies", "Music", "Library", "Applications", "Public" };
    return folders;
}

std::string Redactor::redact(std::string_view input) const
{
    auto const home = replacingHome(platform::repairedUTF8(input), identity.homeDirectory);
    auto text = PathRedaction::redact(home.text, knownFolders(), home.tildes);
    text = spliced(text, mailAddresses(text), [](std::string& result, std::string_view) { result += "<email>"; });
    for (auto const& rule : addressRules())
        text = replacing(rule.pattern, text, [&](std::string_view) { return rule.placeholder; });
    text = replacing(ipv6Pattern(), text, ipv6Replacement);
    for (auto const& rule : numberRules())
        text = replacing(rule.pattern, text, [&](std::string_view) { return rule.placeholder; });
    auto hosts = identity.hostNames;
    keepLongestFirst(hosts);
    text = replacingWords(std::move(text), hosts, "<computer name>");
    return replacingWords(std::move(text), nameParts(identity.userNames), "<name>");
}

}
