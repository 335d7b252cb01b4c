/*
 * Checks how URL texts are parsed, taken apart, built from file paths and standardised. A parsed
 * URL keeps its text exactly as given, while its parts are worked out from that text, with percent
 * escapes decoded in paths and query items. Parsing is strict and gives nothing for text that
 * would need mending.
 */
#include "Platform/URL.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::URL;

TEST(URL, PartsOfParsedTexts)
{
    struct Case {
        char const* text;
        std::optional<std::string> scheme;
        std::optional<std::string> host;
        std::string path;
    };
    // path() drops a trailing slash except for the root, and decodes escapes, so "%2F" can no
    // longer be told from a separator. Scheme and host keep their case, and an empty host is
    // reported as none.
    Case const cases[] = {
        { "file:///Applications/Mail.app/", "file", std::nullopt, "/Applications/Mail.app" },
        { "file:///Applications/My%20App.app/", "file", std::nullopt, "/Applications/My App.app" },
        { "file://localhost/tmp/x", "file", "localhost", "/tmp/x" },
        { "file:///", "file", std::nullopt, "/" },
        { "/Users/me/Downloads", std::nullopt, std::nullopt, "/Users/me/Downloads" },
        { "/Users/me/Downloads/", std::nullopt, std::nullopt, "/Users/me/Downloads" },
        { "relative/path", std::nullopt, std::nullopt, "relative/path" },
        { "HTTPS://Example.com/a?b#c", "HTTPS", "Example.com", "/a" },
        { "http://example.com", "http", "example.com", "" },
        { "mailto:someone@example.com", "mailto", std::nullopt, "someone@example.com" },
        { "file:///a%2Fb", "file", std::nullopt, "/a/b" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = URL::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->text(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->path(), c.path);
    }
    // Despite its name this form decodes escapes too, "%63" being c; what it keeps is the trailing
    // slash.
    EXPECT_EQ(URL::parse("https://example.com/watch/?v=1")->pathAsWritten(), "/watch/");
    EXPECT_EQ(URL::parse("https://example.com/wat%63h")->pathAsWritten(), "/watch");
    for (char const* text : { "/a b", "http://exa mple.com", "file:///x\"y", "a\nb", "file:///%zz" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(URL::parse(text), std::nullopt);
    }
}

TEST(URL, FileURLsOfPaths)
{
    EXPECT_EQ(URL::fileURL("/a b").text(), "file:///a%20b");
    // The second argument marks a folder, which adds the trailing slash.
    EXPECT_EQ(URL::fileURL("/Applications/Mail.app", true).text(), "file:///Applications/Mail.app/");
    // "#" and "?" would otherwise start a fragment or a query, and a bare "%" would be taken for
    // an escape when path() decodes the text again.
    EXPECT_EQ(URL::fileURL("/x/ü%#?").text(), "file:///x/%C3%BC%25%23%3F");
    EXPECT_EQ(URL::fileURL("/x/ü%#?").path(), "/x/ü%#?");
    EXPECT_TRUE(URL::fileURL("/x").isFileURL());
}

TEST(URL, QueryItems)
{
    using Items = std::vector<URL::QueryItem>;
    struct Case {
        char const* text;
        Items items;
    };
    // Each item splits at its first "=", so "x=1=2" has the value "1=2". A name without "=" has no
    // value, which differs from an empty one. "+" stays a plus, and repeated names are kept in
    // order.
    for (auto const& c : std::vector<Case> {
             { "https://www.example.com/watch?v=dQw4w9WgXcQ&t=10", { { "v", "dQw4w9WgXcQ" }, { "t", "10" } } },
             { "https://example.com/a?q=a%20b+c&flag&empty=&x=1=2", { { "q", "a b+c" }, { "flag", std::nullopt }, { "empty", "" }, { "x", "1=2" } } },
             { "https://example.com/a?v=1&v=2#frag", { { "v", "1" }, { "v", "2" } } },
             { "https://example.com/a?%76=%41", { { "v", "A" } } },
             { "https://example.com/a?", {} },
             { "https://example.com/a", {} },
         }) {
        SCOPED_TRACE(c.text);
        auto const url = URL::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->queryItems(), c.items);
    }
}

TEST(URL, StandardizingFileURLsLexically)
{
    struct Case {
        char const* text;
        char const* standard;
    };
    // A final "." leaves a folder's slash, ".." at the root is dropped, and remaining escapes stay
    // as written. URLs that are not file URLs come back unchanged.
    Case const cases[] = {
        { "file:///a/./b.png", "file:///a/b.png" },
        { "file:///a/x/../b.png", "file:///a/b.png" },
        { "file:///a//b/", "file:///a/b/" },
        { "file:///a/b/.", "file:///a/b/" },
        { "file:///../a", "file:///a" },
        { "file:///a/x%20y/../b", "file:///a/b" },
        { "file:///a%20b/c", "file:///a%20b/c" },
        { "https://example.com/a/../b", "https://example.com/a/../b" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(URL::parse(c.text)->standardizedFileURL().text(), c.standard);
    }
}

TEST(URL, PercentEncodingForAPath)
{
    EXPECT_EQ(URL::percentEncodedPath("/Users/a b/Wallpaper"), "/Users/a%20b/Wallpaper");
    EXPECT_EQ(URL::percentEncodedPath("az09@!$&'()*+,-./:=_~"), "az09@!$&'()*+,-./:=_~");
    // The semicolon is escaped as well, and ü becomes its two UTF-8 bytes, C3 and BC.
    EXPECT_EQ(URL::percentEncodedPath(";?#%ü"), "%3B%3F%23%25%C3%BC");
}
