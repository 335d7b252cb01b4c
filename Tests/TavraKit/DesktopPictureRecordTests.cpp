/*
 * Checks the record kept for each display about the picture that was set and the one it replaced.
 * The first test covers how long a record waits for a display that is not connected. The others
 * fix the JSON form: key order, left out optionals, and the exact kind and place of each failure.
 * Reading is all or nothing, so one bad value rejects the record.
 */
#include "TavraKit/DesktopPictureRecord.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Date;
using platform::URL;

namespace {

URL url(char const* text)
{
    // The result is dereferenced unchecked, so only pass text that parses.
    return *URL::parse(text);
}

DesktopPictureRecord bare(char const* display)
{
    // Sets just the two required fields; tests add the optional ones they need.
    return { .display = display, .applied = url("file:///W/tavras-1-2x2.jpg") };
}

}

TEST(DesktopPictureRecord, WaitingAndLongGone)
{
    Date const now { 800'000'000 };
    auto withOriginal = [&](char const* display, std::optional<Date> at) {
        auto record = bare(display);
        record.original = DesktopPicture { url("file:///p.png") };
        record.journaledAt = at;
        return record;
    };
    struct Case {
        char const* name;
        DesktopPictureRecord record;
        bool longGone;
        bool waits;
    };
    // Both answers need a display that is not connected and an original to give back. Such a
    // record waits up to and including 30 days, 30 × 86400 = 2592000 seconds, and is long gone one
    // second later. Without a date, or with one in the future, it keeps waiting. A record without
    // an original is neither.
    Case const cases[] = {
        { "connected, old", withOriginal("A", now.adding(-1e9)), false, false },
        { "no date", withOriginal("B", std::nullopt), false, true },
        { "30 days exactly", withOriginal("B", now.adding(-2'592'000)), false, true },
        { "a second more", withOriginal("B", now.adding(-2'592'001)), true, false },
        { "in the future", withOriginal("B", now.adding(100)), false, true },
        { "no original", [&] { auto r = bare("B"); r.journaledAt = now; return r; }(), false, false },
    };
    std::set<std::string, std::less<>> const connected { "A" };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.isLongGone(connected, now), c.longGone);
        EXPECT_EQ(c.record.waitsForItsDisplay(connected, now), c.waits);
    }
}

TEST(DesktopPictureRecord, StoredFormInKeyOrder)
{
    // Every optional field gets a value, here or in the lines below, so that the full key order
    // shows in the text.
    auto record = DesktopPictureRecord::make("69732482", DesktopPicture { url("file:///Users/a/My%20Pic.heic"), 3, false, std::vector<double> { 0, 0.5, 1, 1 } },
        url("file:///W/tavras-ab-2560x1440.jpg"), true, Date { 1.5 }, -7, "hw-1");
    record.otherSpaces = false;
    record.keptAtSessionEnd = Date { 100 };
    // Slashes are escaped, as the store's encoder writes them.
    auto const text = platform::encodeJson(record);
    // Stored text is compared as a whole, so a renamed or moved key fails here even if reading
    // would still work.
    EXPECT_EQ(text,
        R"({"display":"69732482","original":{"url":"file:\/\/\/Users\/a\/My%20Pic.heic","scaling":3,"allowClipping":false,"fillColor":[0,0.5,1,1]},)"
        R"("applied":"file:\/\/\/W\/tavras-ab-2560x1440.jpg","handsOff":true,"otherSpaces":false,"journaledAt":1.5,"journaledBy":-7,)"
        R"("keptAtSessionEnd":100,"hardware":"hw-1"})");
    EXPECT_EQ(platform::decodeJson<DesktopPictureRecord>(text), record);

    auto const plain = bare("A");
    // Optional fields without a value are left out, not written as null, and the same holds inside
    // the original.
    EXPECT_EQ(platform::encodeJson(plain), R"({"display":"A","applied":"file:\/\/\/W\/tavras-1-2x2.jpg"})");
    EXPECT_EQ(platform::decodeJson<DesktopPictureRecord>(platform::encodeJson(plain)), plain);
    auto withBareOriginal = plain;
    withBareOriginal.original = DesktopPicture { url("file:///p.png") };
    EXPECT_EQ(platform::encodeJson(withBareOriginal), R"({"display":"A","original":{"url":"file:\/\/\/p.png"},"applied":"file:\/\/\/W\/tavras-1-2x2.jpg"})");
}

TEST(DesktopPictureRecord, ReadingIgnoresUnknownKeysAndFailsWhole)
{
    // Unescaped slashes and any key order are read as well. The number is the largest that fits in
    // 32 signed bits.
    auto const read = platform::decodeJson<DesktopPictureRecord>(R"({"applied":"file:///x.jpg","display":"A","future":[1],"journaledBy":2147483647})");
    EXPECT_EQ(read.journaledBy, 2147483647);
    EXPECT_EQ(read.original, std::nullopt);

    struct Case {
        char const* name;
        char const* json;
        platform::DecodingErrorKind kind;
        char const* path;
    };
    // A missing key is reported at the object that lacks it, so its path is empty or original. A
    // bad value is reported at its own key, down to the array index. A whole number outside 32
    // bits has the right type and therefore counts as corrupted data, not as a type mismatch.
    Case const cases[] = {
        { "no applied", R"({"display":"A"})", platform::DecodingErrorKind::keyNotFound, "" },
        { "no display", R"({"applied":"file:///x"})", platform::DecodingErrorKind::keyNotFound, "" },
        { "original without url", R"({"display":"A","applied":"file:///x","original":{"scaling":1}})", platform::DecodingErrorKind::keyNotFound, "original" },
        { "journaledBy too large", R"({"display":"A","applied":"file:///x","journaledBy":2147483648})", platform::DecodingErrorKind::dataCorrupted, "journaledBy" },
        { "journaledBy too small", R"({"display":"A","applied":"file:///x","journaledBy":-2147483649})", platform::DecodingErrorKind::dataCorrupted, "journaledBy" },
        { "handsOff a number", R"({"display":"A","applied":"file:///x","handsOff":1})", platform::DecodingErrorKind::typeMismatch, "handsOff" },
        { "date a text", R"({"display":"A","applied":"file:///x","journaledAt":"today"})", platform::DecodingErrorKind::typeMismatch, "journaledAt" },
        { "colour of texts", R"({"display":"A","applied":"file:///x","original":{"url":"file:///p","fillColor":["red"]}})", platform::DecodingErrorKind::typeMismatch, "original.fillColor[0]" },
        { "applied no URL", R"({"display":"A","applied":"a b"})", platform::DecodingErrorKind::dataCorrupted, "applied" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)platform::decodeJson<DesktopPictureRecord>(c.json);
            // Without this line a record that was read by mistake would pass the test.
            ADD_FAILURE() << "read";
        } catch (platform::DecodingError const& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.codingPath(), c.path);
        }
    }
}
