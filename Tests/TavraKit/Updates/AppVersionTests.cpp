/*
 * Covers the update side from version text to feed check: versions are parsed and ordered,
 * changelog headings become entries keyed by version, and the What's New selection picks a range
 * of them. The feed check stands apart and judges only a URL, a key and a local-use flag.
 */
#include "TavraKit/Updates/AppVersion.hpp"

#include "Platform/Base64.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {
// For text known to be valid; `value()` throws on a failed parse, so a typo in a test stops it
// there.
AppVersion v(char const* text)
{
    return AppVersion::parse(text).value();
}
}

TEST(AppVersion, ParsingOrderAndText)
{
    auto const two = AppVersion::parse(" 2.0 ");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->parts, (std::vector<std::int64_t> { 2, 0 }));
    EXPECT_EQ(two->description(), "2.0");
    EXPECT_EQ(*two, v("2"));
    // Trailing zeros do not affect equality, so 2.0 and 2.0.0 must also hash alike or unordered
    // containers would treat them as different.
    EXPECT_EQ(std::hash<AppVersion> {}(*two), std::hash<AppVersion> {}(v("2.0.0")));
    EXPECT_EQ(v("01.2").parts, (std::vector<std::int64_t> { 1, 2 }));
    // Parts compare as numbers, so 10 beats 9 although "1.10" sorts before "1.9" as text.
    EXPECT_GT(v("1.10"), v("1.9"));
    EXPECT_GT(v("1.2.1"), v("1.2"));
    EXPECT_LE(v("1.2"), v("1.2.0.0"));
    // Outer spaces are trimmed but a newline is refused, as are empty parts and signs. The last
    // text has 20 digits and exceeds a 64-bit integer, so it fails instead of wrapping.
    for (auto const* bad : { "", "  ", "1..2", ".1", "1.", "v1.2", "-1", "+1", "1.2\n", "1.a", "99999999999999999999" })
        EXPECT_FALSE(AppVersion::parse(bad)) << bad;
}

TEST(Changelog, EntriesNotesAndContinuations)
{
    // A note before the first version heading is dropped, and so are those under "Unreleased",
    // which must not fall to 2.0 above it. Two leading spaces continue a note, a tab does not, and
    // an indented line with no note before it is ignored. The 2.0 heading shows brackets, "v",
    // parentheses and a carriage return being stripped.
    auto const entries = Changelog::parse("- stray note\n"
                                          "# Changelog\n"
                                          "## 2.1 \u2014 Winter scenes\n"
                                          "- First line\n"
                                          "  continued\n"
                                          "* Second\n"
                                          "\tnot a continuation\n"
                                          "### Details\n"
                                          "## [v2.0] (Autumn)\r\n"
                                          "## Unreleased\n"
                                          "- dropped\n"
                                          "## 1.9\n"
                                          "  ignored without a note\n"
                                          "- Last");
    EXPECT_EQ(entries,
        (std::vector<ChangelogEntry> {
            { v("2.1"), "Winter scenes", { "First line continued", "Second" } },
            { v("2.0"), "Autumn", {} },
            { v("1.9"), "", { "Last" } },
        }));
    EXPECT_EQ(entries[0].id(), "2.1");
}

TEST(WhatsNew, EntriesSinceLastSeen)
{
    std::vector<ChangelogEntry> const log { { v("1.4"), "", {} }, { v("1.3"), "", {} }, { v("1.2"), "", {} }, { v("1.1"), "", {} } };
    auto ids = [](std::vector<ChangelogEntry> const& entries) {
        std::vector<std::string> result;
        for (auto const& e : entries)
            result.push_back(e.id());
        return result;
    };
    // The range leaves out the last seen version and includes the current one: after 1.1 up to 1.3
    // gives 1.3 and 1.2, while 1.4 is too new.
    EXPECT_EQ(ids(WhatsNew::entries(log, v("1.3"), v("1.1"), false)), (std::vector<std::string> { "1.3", "1.2" }));
    EXPECT_TRUE(WhatsNew::entries(log, v("1.3"), v("1.3"), false).empty());
    // With no last seen version only the current entry is shown, not the whole history.
    EXPECT_EQ(ids(WhatsNew::entries(log, v("1.3"), std::nullopt, false)), (std::vector<std::string> { "1.3" }));
    // The final flag suppresses the entries even though 1.2 and 1.3 would otherwise qualify.
    EXPECT_TRUE(WhatsNew::entries(log, v("1.3"), v("1.1"), true).empty());
    EXPECT_EQ(closeTitle(WhatsNewOpening::afterUpdate), "Continue");
    EXPECT_EQ(closeTitle(WhatsNewOpening::fromUpdatesPage), "Done");
}

TEST(UpdateFeed, IsConfigured)
{
    // The key must decode to exactly 32 bytes, so 31 and 33 are refused below. Its Base64 text
    // ends in one "=", and cutting that off is refused too, although spaces and tabs around the
    // key are accepted.
    auto const key = platform::base64Encoded(std::string(32, 'k'));
    struct Case {
        std::optional<std::string> url;
        std::optional<std::string> key;
        bool allowsLocal;
        bool expected;
    };
    for (auto const& c : std::vector<Case> {
             { "https://updates.example.com/feed.xml", key, false, true },
             { "https://updates.example.com/feed.xml", " " + key + "\t", false, true },
             { "https://buildhost/feed.xml", key, false, false },
             { "http://127.0.0.1:8000/feed.xml", key, false, false },
             { "http://127.0.0.1:8000/feed.xml", key, true, true },
             { "http://updates.example.com/feed.xml", key, true, false },
             { "ftp://updates.example.com/feed.xml", key, false, false },
             { "https://updates.example.com/RePlAcE_me.xml", key, false, false },
             { "https://updates example.com", key, false, false },
             { std::nullopt, key, false, false },
             { "https://updates.example.com/feed.xml", std::nullopt, false, false },
             { "https://updates.example.com/feed.xml", platform::base64Encoded(std::string(31, 'k')), false, false },
             { "https://updates.example.com/feed.xml", platform::base64Encoded(std::string(33, 'k')), false, false },
             { "https://updates.example.com/feed.xml", key.substr(0, key.size() - 1), false, false },
         }) {
        SCOPED_TRACE(c.url.value_or("-") + " " + c.key.value_or("-"));
        EXPECT_EQ(UpdateFeed::isConfigured(c.url, c.key, c.allowsLocal), c.expected);
    }
}
