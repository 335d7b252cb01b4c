#include "TavraKit/Diagnostics/Redactor.hpp"

#include "Platform/Regex.hpp"
#include "TavraKit/SeededRandom.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

using namespace tavras;

namespace {

Redactor annLee()
{
    return Redactor { { .homeDirectory = "/Users/ann/", .userNames = { "Ann Lee", "ann.lee", "Al" }, .hostNames = { "Anns-Mac", "Anns-Mac.local", "ab" } } };
}

}

TEST(Redactor, ReplacesEachKindOfDetail)
{
    struct Case {
        char const* text;
        char const* redacted;
    };
    for (auto const& c : std::vector<Case> {
             { "/Users/ann/Desktop/x.png", "~/Desktop/<\u2026>" },
             { "open /Users/ann", "open ~" },
             { "\"/Users/ann\", '/Users/ann') [/Users/ann]", "\"~\", '~') [~]" },
             { "/Users/anne/x", "/Users/<user>/<\u2026>" },
             { "mail ann@example.com now", "mail <email> now" },
             { "id 0F3C2A1B-1234-4ABC-9DEF-0123456789AB.", "id <uuid>." },
             { "wifi a4:83:e7:12:34:56", "wifi <mac address>" },
             { "at 10:42:07", "at 10:42:07" },
             { "fe80::1 and 2001:db8:0:0:0:0:2:1", "<ip address> and <ip address>" },
             { "1:2:3:4:5", "<ip address>" },
             { "1:2:3:4", "1:2:3:4" },
             { "192.168.1.20 999.1.1.1 26.0.1", "<ip address> <ip address> 26.0.1" },
             { "52.5200, 13.4050 and -33.868,151.209", "<coordinates> and <coordinates>" },
             { "52.52, 13.40", "52.52, 13.40" },
             { "k 1a2b3c4d5e6f7g8h9i0j1k2l end", "k <token> end" },
             { "k 1a2b3c4d5e6f7g8h9i0j1k2 end", "k 1a2b3c4d5e6f7g8h9i0j1k2 end" },
             { "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz" },
             { "$1a2b3c4d5e6f7g8h9i0j1k2l", "$1a2b3c4d5e6f7g8h9i0j1k2l" },
             { "host Anns-Mac.local and Anns-Mac", "host <computer name> and <computer name>" },
             { "ab Anns", "ab Anns" },
             { "ANN, Annabel, ann_x, Lee!", "<name>, Annabel, <name>_x, <name>!" },
             { "Ann Lee wrote", "<name> wrote" },
             { "Al and al", "Al and al" },
             { "", "" },
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(annLee().redact(c.text), c.redacted);
    }
}

TEST(Redactor, NamesThatMeetPlaceholdersAndShortHomes)
{
    // "user" is a word inside "/Users/<user>": angle brackets are no letters.
    Redactor const user { { .homeDirectory = "/Users/user", .userNames = { "user" } } };
    EXPECT_EQ(user.redact("/Users/bob/x"), "/Users/<<name>>/<\u2026>");
    // A home of one character takes no part.
    Redactor const root { { .homeDirectory = "/" } };
    EXPECT_EQ(root.redact("/tmp/x /"), "/tmp/x /");
    // Metacharacters in the home and in names are taken literally.
    Redactor const odd { { .homeDirectory = "/home/a.b+(c)", .userNames = { "O'Neil (Jr.)" } } };
    EXPECT_EQ(odd.redact("/home/a.b+(c)/f and /home/aXb+(c)"), "~/<\u2026>");
    EXPECT_EQ(odd.redact("by O'Neil (Jr.)."), "by <name>.");
    EXPECT_EQ(Redactor {}.redact("plain text"), "plain text");
}

TEST(Redactor, SecretsBesideInvisibleCharactersAndHomePathsAfterALetter)
{
    struct Case {
        char const* name;
        Redactor redactor;
        char const* text;
        char const* redacted;
    };
    Redactor const nobody {};
    Redactor const ann { { .homeDirectory = "/Users/ann" } };
    for (auto const& c : std::vector<Case> {
             { "uuid before a zero-width space", nobody, "id 123e4567-e89b-12d3-a456-426614174000\u200B", "id <uuid>\u200B" },
             { "address after a zero-width space", nobody, "x\u200B192.168.1.20", "x\u200B<ip address>" },
             { "token before a soft hyphen", nobody, "key abcdefghij0123456789abcdef\u00AD", "key <token>\u00AD" },
             { "hardware address before a word joiner", nobody, "a4:83:e7:12:34:56\u2060x", "<mac address>\u2060x" },
             { "IPv6 after a zero-width joiner", nobody, "x\u200Dfe80::1", "x\u200D<ip address>" },
             { "address after a non-joiner", nobody, "v\u200C10.0.0.1", "v\u200C<ip address>" },
             { "coordinates after a byte-order mark", nobody, "N\uFEFF52.5200, 13.4050", "N\uFEFF<coordinates>" },
             { "address after a four-byte tag", nobody, "v\U000E0001192.168.1.20", "v\U000E0001<ip address>" },
             { "address after a variation selector", nobody, "x\uFE0F192.168.1.20", "x\uFE0F<ip address>" },
             { "token before a combining grapheme joiner", nobody, "key abcdefghij0123456789abcdef\u034Fx", "key <token>\u034Fx" },
             { "address after a Hangul filler", nobody, "x\u3164192.168.1.20", "x\u3164<ip address>" },
             { "uuid after a Mongolian variation selector", nobody, "a\u180B123e4567-e89b-12d3-a456-426614174000", "a\u180B<uuid>" },
             // A combining mark that shows still joins the letter before it.
             { "address after a combining mark", nobody, "x\u0301192.168.1.20", "x\u0301192.168.1.20" },
             { "home after a letter", ann, "x/Users/ann/Documents/secret.txt", "x~/Documents/<\u2026>" },
             { "home after a tilde", ann, "~/Users/ann/a.txt", "~~/<\u2026>" },
             { "home after a path of the text's own", ann, "a~/b x/Users/ann/Music/c", "a~/b x~/Music/<\u2026>" },
             { "home without a path after it", ann, "x/Users/ann y", "x~ y" },
             { "home on the second line", ann, "a~/b\nx/Users/ann/Music/c\nd~/e", "a~/b\nx~/Music/<\u2026>\nd~/e" },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.redactor.redact(c.text), c.redacted);
    }
}

// Mail addresses are found without a backtracking matcher, so they are held
// to the pattern itself on texts in which no other rule finds anything.
TEST(Redactor, FindsTheMailAddressesThePatternFinds)
{
    platform::Regex const pattern(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,})");
    std::vector<std::string> const pieces { "a", "Zb", "1", ".", "-", "_%+", "@", "@", " ", "\u00e9", ".ab", ".c", "x.io" };
    SeededRandom random(64);
    int withAddresses = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (auto length = random.next(13); length > 0; --length)
            text += pieces[random.next(pieces.size())];
        SCOPED_TRACE(text);
        auto const expected = pattern.replacingMatches(text, "<email>");
        ASSERT_EQ(Redactor {}.redact(text), expected);
        withAddresses += expected != text;
    }
    // Enough of them hold an address for the comparison to mean something.
    EXPECT_GT(withAddresses, 150);
}

// The rules' open-ended repeats are written so that the matcher needs no
// memory per character, and the matcher tries only where a match may
// begin; on random texts without paths or format characters they still find
// what the patterns as first written find, rule after rule.
TEST(Redactor, FindsWhatThePlainPatternsFind)
{
    using platform::Regex;
    auto const placeholder = [](char const* text) { return [text](std::string_view) { return std::string(text); }; };
    auto const ipv6 = [](std::string_view match) {
        bool const address = match.find("::") != std::string_view::npos || std::count(match.begin(), match.end(), ':') >= 4
            || std::any_of(match.begin(), match.end(), [](char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
        return address ? std::string("<ip address>") : std::string(match);
    };
    std::vector<std::pair<Regex, std::function<std::string(std::string_view)>>> const rules {
        { Regex(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,})"), placeholder("<email>") },
        { Regex(R"(\b[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\b)"), placeholder("<uuid>") },
        { Regex(R"(\b[0-9A-Fa-f]{2}(?:[:\-][0-9A-Fa-f]{2}){5}\b)"), placeholder("<mac address>") },
        { Regex(R"((?<![\w:])(?:[0-9A-Fa-f]{0,4}:){2,7}[0-9A-Fa-f]{0,4}(?![\w:]))"), ipv6 },
        { Regex(R"(\b(?:\d{1,3}\.){3}\d{1,3}\b)"), placeholder("<ip address>") },
        { Regex(R"(-?\b\d{1,3}\.\d{3,}\s*,\s*-?\d{1,3}\.\d{3,}\b)"), placeholder("<coordinates>") },
        { Regex(R"((?<!\$)\b(?=[A-Za-z0-9_]*\d)(?=[A-Za-z0-9_]*[A-Za-z])[A-Za-z0-9_]{24,}\b)"), placeholder("<token>") },
    };
    std::vector<std::string> const pieces { "1", "23", "456", "\u0663", "a", "F", "e9", "Zq", "_", "$", ".", ",", "-", ":", "::", " ", "\t", "\u2003", "\u00e9", "\u0301",
        "@x.io", "0123456789abcdef0123", "12345678-9abc-def0-1234-56789abcdef0", "a4:83:e7:12:34:56", "52.5200", "13.4050", "-33.868,151.209", "\u0663\u0660.1.2.3", "192.168.1.20" };
    SeededRandom random(69);
    int changed = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        for (auto length = random.next(14); length > 0; --length)
            text += pieces[random.next(pieces.size())];
        auto expected = text;
        for (auto const& [pattern, replacement] : rules)
            expected = pattern.replacingMatches(expected, replacement);
        SCOPED_TRACE(text);
        ASSERT_EQ(Redactor {}.redact(text), expected);
        changed += expected != text;
    }
    EXPECT_GT(changed, 1000);
}

// ICU's matcher gives up on a run of about a third of a million characters
// in an open-ended repeat, which left the rest of the text as it was.
TEST(Redactor, FindsEveryMatchAfterLongRuns)
{
    auto const repeated = [](std::string_view piece, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    std::string const digits(1'000'000, '3');
    struct Case {
        char const* name;
        std::string text;
        std::string redacted;
    };
    for (auto const& c : std::vector<Case> {
             { "a token after a long one", repeated("a1", 500'000) + " ghp_16C7e42F292c6912E7710c838347Ae178B4a", "<token> <token>" },
             { "a token after long letters", std::string(1'000'000, 'a') + " ghp_16C7e42F292c6912E7710c838347Ae178B4a", std::string(1'000'000, 'a') + " <token>" },
             { "coordinates after long decimals", "1." + digits + " 52.5200, 13.4050", "1." + digits + " <coordinates>" },
             { "coordinates with long decimals", "52." + digits + ", 13.4050 at 10.0.0.1", "<coordinates> at <ip address>" },
             { "coordinates with long white space", "52.5200," + std::string(1'000'000, ' ') + "13.4050 at 10.0.0.1", "<coordinates> at <ip address>" },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Redactor {}.redact(c.text), c.redacted);
    }
}

TEST(Redactor, RunsOnManyThreadsAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = annLee().redact("ann@example.com at 192.168.1.20 from /Users/ann/Music/x"); });
    for (auto& thread : threads)
        thread.join();
    for (auto const& result : results)
        EXPECT_EQ(result, "<email> at <ip address> from ~/Music/<\u2026>");
}
