#include "TavraKit/Diagnostics/Redactor.hpp"

#include <gtest/gtest.h>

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
