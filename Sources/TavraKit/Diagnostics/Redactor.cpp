#include "TavraKit/Diagnostics/Redactor.hpp"

#include "Platform/Regex.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Diagnostics/PathRedaction.hpp"

#include <algorithm>
#include <array>

namespace tavras {

namespace {

using platform::Regex;

struct FixedRule {
    Regex pattern;
    std::string_view placeholder;
};

// Compiled once per process; Regex values are immutable and shared.
std::array<FixedRule, 3> const& addressRules()
{
    static std::array<FixedRule, 3> const rules {
        FixedRule { Regex(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,})"), "<email>" },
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

// Clock times and short digit runs with colons look like IPv6 too; only a
// "::", more than three colons or a hex letter make an address.
std::string ipv6Replacement(std::string_view match)
{
    bool const compressed = match.find("::") != std::string_view::npos;
    bool const manyColons = std::count(match.begin(), match.end(), ':') >= 4;
    bool const hexLetter = std::any_of(match.begin(), match.end(), [](char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
    return compressed || manyColons || hexLetter ? "<ip address>" : std::string(match);
}

std::string replacingHome(std::string const& text, std::string home)
{
    if (!home.empty() && home.back() == '/')
        home.pop_back();
    if (platform::characterCount(home) < 2)
        return text;
    Regex const pattern(Regex::escapedPattern(home) + R"((?=/|[\s"'),\]]|$))");
    return pattern.replacingMatches(text, "~");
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
    auto text = replacingHome(std::string(input), identity.homeDirectory);
    text = PathRedaction::redact(text, knownFolders());
    for (auto const& rule : addressRules())
        text = rule.pattern.replacingMatches(text, rule.placeholder);
    text = ipv6Pattern().replacingMatches(text, ipv6Replacement);
    for (auto const& rule : numberRules())
        text = rule.pattern.replacingMatches(text, rule.placeholder);
    auto hosts = identity.hostNames;
    keepLongestFirst(hosts);
    text = replacingWords(std::move(text), hosts, "<computer name>");
    return replacingWords(std::move(text), nameParts(identity.userNames), "<name>");
}

}
