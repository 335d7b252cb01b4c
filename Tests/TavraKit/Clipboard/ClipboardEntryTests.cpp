#include "TavraKit/Clipboard/ClipboardEntry.hpp"
#include "TavraKit/Clipboard/ClipboardFormats.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include "TestSupport/RepeatedText.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using test::repeated;
using Types = std::set<std::string, std::less<>>;


TEST(ClipboardKind, Classifying)
{
    std::string const plain(ClipboardFormats::plainText), png(ClipboardFormats::png), rtf(ClipboardFormats::rtf), url(ClipboardFormats::url),
        file(ClipboardFormats::fileURL), color(ClipboardFormats::color);
    struct Case {
        char const* name;
        Types types;
        std::optional<std::string_view> text;
        std::optional<ClipboardKind> kind;
    };
    for (auto const& c : std::vector<Case> {
             { "colour beats files", { color, file }, "x", ClipboardKind::color },
             { "files beat pictures", { file, png }, std::nullopt, ClipboardKind::files },
             { "picture without text", { png }, std::nullopt, ClipboardKind::image },
             { "picture with its address", { png, plain }, " https://example.com/a.png\n", ClipboardKind::image },
             { "picture with a word", { png, plain }, "hello", ClipboardKind::text },
             { "picture with a word and rich text", { png, plain, rtf }, "hello", ClipboardKind::richText },
             { "trimmed link", { plain }, " \n https://example.com \t", ClipboardKind::link },
             { "blank with a url type", { url }, "  ", ClipboardKind::link },
             { "blank without", { plain }, "  ", std::nullopt },
             { "nothing at all", {}, std::nullopt, std::nullopt },
             { "html", { "public.html" }, "<b>x</b>", ClipboardKind::richText },
             { "text", { plain }, "hello", ClipboardKind::text },
             { "a heic picture", { "public.heic" }, std::nullopt, ClipboardKind::image },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipboardKinds::classify(c.types, c.text), c.kind);
    }
}

TEST(ClipboardKind, WebLinks)
{
    for (auto const& [text, isLink] : std::vector<std::pair<std::string, bool>> {
             { "https://example.com", true },
             { " https://example.com", false },
             { "HTTPS://example.com/x", true },
             { "http:", false },
             { "http://", false },
             { "ftp://files.example.com", true },
             { "mailto:", false },
             { "mailto:a", true },
             { "MAILTO:a", true },
             { "tel:123", false },
             { "example.com", false },
             { "https://" + repeated("a", 2039), true },
             { "https://" + repeated("a", 2040), false },
             { "", false },
         }) {
        SCOPED_TRACE(text.substr(0, 30));
        EXPECT_EQ(ClipboardKinds::isWebLink(text), isLink);
    }
    EXPECT_EQ(title(ClipboardKind::color), "Colour");
    EXPECT_EQ(symbol(ClipboardKind::files), "doc.on.doc");
    EXPECT_EQ(platform::fromRawValue<ClipboardKind>("richText"), ClipboardKind::richText);
}

TEST(ClipboardEntry, TextLimitTitleAndStoredForm)
{
    auto const long4001 = repeated("é", 4001);
    auto const entry = ClipboardEntry::make("ID", ClipboardKind::text, long4001, "f", { 10 }, false, std::nullopt, 5, std::nullopt, std::nullopt);
    EXPECT_EQ(entry.text, repeated("é", 4000));

    auto titled = [](std::string text, ClipboardKind kind = ClipboardKind::text) {
        return ClipboardEntry::make("ID", kind, text, "f", { 0 }, false, std::nullopt, 0, std::nullopt, std::nullopt).title();
    };
    EXPECT_EQ(titled("\n  \r\n\t\n   word  \nnext"), "word");
    EXPECT_EQ(titled("first\u2028second"), "first");
    EXPECT_EQ(titled("\u00a0\u3000\nreal"), "real");
    EXPECT_EQ(titled("", ClipboardKind::image), "Image");
    EXPECT_EQ(titled(" \n ", ClipboardKind::color), "Colour");

    ClipboardEntry const full { "8E3C1A7B-0000-4000-8000-000000000001", ClipboardKind::image, "a/b", "fp", { 123.5 }, true, "com.example.app", 2048,
        std::string("\x89PNG\0\xff", 6), "#FF0000" };
    auto const json = platform::encodeJson(full);
    EXPECT_EQ(json, R"({"id":"8E3C1A7B-0000-4000-8000-000000000001","kind":"image","text":"a\/b","fingerprint":"fp","copiedAt":123.5,"isPinned":true,"sourceApp":"com.example.app","byteSize":2048,"thumbnail":"iVBORwD\/","colorHex":"#FF0000"})");
    EXPECT_EQ(platform::decodeJson<ClipboardEntry>(json), full);
    auto const bare = ClipboardEntry { "X", ClipboardKind::text, repeated("a", 5000), "fp", { 1 }, false, std::nullopt, 1, std::nullopt, std::nullopt };
    auto const bareJSON = platform::encodeJson(bare);
    EXPECT_EQ(bareJSON.find("sourceApp"), std::string::npos);
    EXPECT_EQ(platform::decodeJson<ClipboardEntry>(bareJSON), bare);

    test::expectDecodingFailure<ClipboardEntry>(R"({"id":"X","kind":"sound","text":"","fingerprint":"f","copiedAt":1,"isPinned":false,"byteSize":1})");
    test::expectDecodingFailure<ClipboardEntry>(R"({"id":"X","kind":"text","text":"","fingerprint":"f","copiedAt":1,"byteSize":1})");
    test::expectDecodingFailure<ClipboardEntry>(R"({"id":"X","kind":"text","text":"","fingerprint":"f","copiedAt":1,"isPinned":false,"byteSize":1,"thumbnail":"abc"})");
}

TEST(ClipboardFormats, KeptRepresentationsAndPictures)
{
    using R = ClipboardFormats::Representation;
    using Types = std::vector<std::string>;
    std::vector<R> const copy { { "public.utf8-plain-text", 10 }, { "com.apple.flat-rtfd", 500 }, { "public.tiff", 300 }, { "public.png", 100 },
        { "com.example.own", 50 }, { "public.html", 40 }, { "public.jpeg", 100 } };
    std::int64_t const total = 1100;
    EXPECT_EQ(ClipboardFormats::kept(copy, total), (Types { "public.utf8-plain-text", "com.apple.flat-rtfd", "public.tiff", "public.png", "com.example.own", "public.html", "public.jpeg" }));
    EXPECT_EQ(ClipboardFormats::kept(copy, total - 1), (Types { "public.utf8-plain-text", "public.html", "public.png" }));
    EXPECT_EQ(ClipboardFormats::kept(copy, 150), (Types { "public.utf8-plain-text", "public.html", "public.png" }));
    EXPECT_EQ(ClipboardFormats::kept(copy, 149), std::nullopt);
    EXPECT_EQ(ClipboardFormats::kept({ { "com.example.own", 50 } }, 10), std::nullopt);
    EXPECT_EQ(ClipboardFormats::kept({}, 0), Types {});

    EXPECT_EQ(ClipboardFormats::pictureType({ "public.heic", "public.tiff" }), "public.tiff");
    EXPECT_EQ(ClipboardFormats::pictureType({ "public.html" }), std::nullopt);
    EXPECT_TRUE(ClipboardFormats::isPromise("com.apple.pasteboard.promised-file-url"));
    EXPECT_TRUE(ClipboardFormats::isPromise("com.example.promise"));
    EXPECT_FALSE(ClipboardFormats::isPromise("com.example.Promise"));
}
