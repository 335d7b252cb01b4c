/*
 * Pins down how typed values are read from and written to JSON text, from exact numbers and error
 * paths to the repair of ill-formed UTF-8 and the nesting bound. Shade and Item are small sample
 * types: their text tables and their decode and encode functions are what the typed reads and
 * writes run through. Where more than the throw itself matters, decodingError hands the caught
 * error back so that its kind, path and text can be compared.
 */
#include "Platform/Json.hpp"
#include "TestSupport/DeepJson.hpp"

#include <gtest/gtest.h>

using namespace tavras::platform;

namespace {

enum class Shade { light, dark };
// The parameter is unnamed and carries no value; its type alone selects the table for this
// enumeration. The name in the table shows up in errors, as in No Shade "dusk".
constexpr EnumTable<Shade, 2> storedTexts(Shade) { return { "Shade", { { { Shade::light, "light" }, { Shade::dark, "dark" } } } }; }
// Taken when reading but not used for writing: "night" reads as dark, and dark is written as
// "dark".
constexpr std::array<std::pair<std::string_view, Shade>, 1> retiredTexts(Shade) { return { { { "night", Shade::dark } } }; }

struct Item {
    int count = 0;
    std::optional<std::string> label;
    Shade shade = Shade::light;

    static Item decode(Decoder const& d)
    {
        // count must be present and not null. A missing or null label stays nullopt, and a missing
        // or null shade becomes light.
        return { d.required<int>("count"), d.optional<std::string>("label"), d.optional<Shade>("shade").value_or(Shade::light) };
    }
    void encode(Encoder& e) const
    {
        e.set("count", count);
        // Without a label the key is left out, not written as null, which decode reads back as
        // nullopt.
        e.setIfPresent("label", label);
        e.set("shade", shade);
    }
    bool operator==(Item const&) const = default;
};

// Runs body and returns a copy of the DecodingError it throws. An exception of another type is not
// caught here and ends the test as a failure.
DecodingError decodingError(auto&& body)
{
    try {
        body();
    } catch (DecodingError const& error) {
        return error;
    }
    // The error returned below has a real kind, dataCorrupted, and could satisfy a caller's check
    // by itself. This recorded failure is what makes the test fail when nothing was thrown.
    ADD_FAILURE() << "no decoding error";
    return DecodingError(DecodingErrorKind::dataCorrupted, "", "");
}

}

TEST(Json, IntegersReadOnlyFromExactInRangeNumbers)
{
    // What counts is the value, not the spelling: 34.0 is whole and reads as 34, while 1.5 is
    // refused rather than rounded.
    EXPECT_EQ(decodeJson<int>("34.0"), 34);
    EXPECT_EQ(decodeJson<std::uint8_t>("255"), 255);
    EXPECT_EQ(decodeJson<std::int64_t>("-9223372036854775808"), INT64_MIN);
    for (auto const* text : { "1.5", "true", "\"3\"", "null" })
        EXPECT_THROW(decodeJson<int>(text), DecodingError) << text;
    // Out of range numbers throw instead of wrapping; 70000 would otherwise turn into 4464 in 16
    // bits.
    EXPECT_THROW(decodeJson<std::int16_t>("70000"), DecodingError);
    EXPECT_THROW(decodeJson<std::uint32_t>("-1"), DecodingError);
    EXPECT_THROW(decodeJson<std::uint8_t>("256.0"), DecodingError);
    // One past INT64_MAX. As a double, INT64_MAX rounds to this same number, so a range check done
    // in doubles could not tell the two apart.
    EXPECT_THROW(decodeJson<std::int64_t>("9223372036854775808"), DecodingError);
}

TEST(Json, BooleansAndTextsAreNotConverted)
{
    EXPECT_TRUE(decodeJson<bool>("true"));
    EXPECT_THROW(decodeJson<bool>("1"), DecodingError);
    EXPECT_THROW(decodeJson<std::string>("12"), DecodingError);
    EXPECT_THROW(decodeJson<double>("\"1\""), DecodingError);
}

TEST(Json, ErrorsNameTheirKindAndPath)
{
    auto missing = decodingError([] { decodeJson<std::vector<Item>>(R"([{"count":1},{"label":"x"}])"); });
    EXPECT_EQ(missing.kind(), DecodingErrorKind::keyNotFound);
    // The path leads to the object that lacks the key, here the second element, and does not
    // include the missing key.
    EXPECT_EQ(missing.codingPath(), "[1]");

    auto mismatch = decodingError([] { decodeJson<std::map<std::string, Item>>(R"({"a":{"count":true}})"); });
    EXPECT_EQ(mismatch.kind(), DecodingErrorKind::typeMismatch);
    // Here the value exists but has the wrong type, so the path goes all the way to it.
    EXPECT_EQ(mismatch.codingPath(), "a.count");
    EXPECT_NE(std::string(mismatch.what()).find("a.count"), std::string::npos);

    // A key that is present with null gets its own kind, apart from a key that is missing.
    auto null = decodingError([] { decodeJson<Item>(R"({"count":null})"); });
    EXPECT_EQ(null.kind(), DecodingErrorKind::valueNotFound);

    // The trailing comma makes the text malformed, which must also arrive as a DecodingError.
    auto badText = decodingError([] { decodeJson<Item>("{\"count\":1,}"); });
    EXPECT_EQ(badText.kind(), DecodingErrorKind::dataCorrupted);
}

TEST(Json, EnumerationsReadCurrentAndRetiredTextsAndWriteCurrent)
{
    EXPECT_EQ(decodeJson<Shade>("\"dark\""), Shade::dark);
    EXPECT_EQ(decodeJson<Shade>("\"night\""), Shade::dark);
    auto error = decodingError([] { decodeJson<Shade>("\"dusk\""); });
    EXPECT_EQ(error.kind(), DecodingErrorKind::dataCorrupted);
    EXPECT_STREQ(error.what(), "No Shade \"dusk\"");
    EXPECT_EQ(encodeJson(Item { 2, std::nullopt, Shade::dark }), R"({"count":2,"shade":"dark"})");
}

TEST(Json, OptionalAndTolerantReading)
{
    Json json = parseJson(R"({"a":"x","b":null,"c":5})");
    Decoder d(json);
    EXPECT_EQ(d.optional<std::string>("a"), "x");
    EXPECT_EQ(d.optional<std::string>("b"), std::nullopt);
    EXPECT_EQ(d.optional<std::string>("z"), std::nullopt);
    // optional forgives only a missing key or null; a value of the wrong type still throws, where
    // tolerant gives nullopt.
    EXPECT_THROW(d.optional<std::string>("c"), DecodingError);
    EXPECT_EQ(d.tolerant<std::string>("c"), std::nullopt);
    // z is missing and b is null, so c is the first with a value. Its type plays no part.
    EXPECT_EQ(d.firstPresent({ "z", "b", "c", "a" }), "c");
    Json list = parseJson("[]");
    // Neither call forgives a container that is not an object, even though the array is empty.
    EXPECT_THROW(Decoder(list).optional<int>("a"), DecodingError);
    EXPECT_THROW(Decoder(list).tolerant<int>("a"), DecodingError);
}

TEST(Json, NumbersAreWrittenAsShortestRoundTripText)
{
    struct Case {
        double value;
        char const* text;
    };
    // 0.1 + 0.2 needs 17 digits to read back as the same double, while 0.45 needs only two.
    for (auto const& c : std::vector<Case> { { 1.0, "1" }, { 0.45, "0.45" }, { -2.5, "-2.5" }, { 0.1 + 0.2, "0.30000000000000004" }, { 1e20, "1e+20" }, { 1e-7, "1e-07" }, { 123456789.0, "123456789" }, { 0.0, "0" } })
        EXPECT_EQ(writeJson(Json(c.value)), c.text) << c.value;
    // JSON has no text for NaN, so writing must fail rather than produce something no reader
    // takes.
    EXPECT_THROW(writeJson(Json(std::nan(""))), EncodingError);
}

TEST(Json, TextEscapes)
{
    EXPECT_EQ(writeJson(Json("a/b\"c\\\n\t\x1f")), R"("a\/b\"c\\\n\t\u001f")");
    EXPECT_EQ(writeJson(Json("a/b"), { .escapeSlashes = false }), R"("a/b")");
    EXPECT_EQ(writeJson(Json("é✓")), "\"é✓\"");
}

// Text from outside may be any bytes; whatever is written reads back, each
// ill-formed sequence (its maximal subpart) as one U+FFFD.
TEST(Json, TextThatIsNotUTF8IsWrittenRepaired)
{
    std::string const fffd = "\xEF\xBF\xBD";
    struct Case {
        char const* name;
        std::string bytes;
        std::string written;
    };
    // How many U+FFFD appear depends on how far a sequence could still have been valid. E2 82 is a
    // good start, so cut short it gives one. ED allows only 80 to 9F next, so in ED A0 80 each
    // byte fails alone and gives three.
    Case const cases[] = {
        { "Latin-1", "copied: caf\xE9", "copied: caf" + fffd },
        { "a lone continuation byte", "a\x80z", "a" + fffd + "z" },
        { "a sequence cut short at the end", "ab\xF0\x9F\x98", "ab" + fffd },
        { "a sequence cut short by another", "\xE2\x82x\xE2\x82\xAC", fffd + "x\xE2\x82\xAC" },
        { "an encoded surrogate", "\xED\xA0\x80", fffd + fffd + fffd },
        { "an overlong form", "\xC0\xAF\xE0\x80\xAF", fffd + fffd + fffd + fffd + fffd },
        { "beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd },
        { "valid text stays byte for byte", "\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBF", "\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBF" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Json value = Json::object();
        // The same bytes serve as key and as value, so both must come out repaired; the plain
        // neighbour must stay as it is.
        value[c.bytes] = Json::array({ c.bytes, "kept" });
        for (auto const options : { WriteOptions {}, WriteOptions { .sortedKeys = true, .prettyPrinted = true } }) {
            Json read;
            // A failed assertion leaves the test here, so the checks below do not look into an
            // empty value.
            ASSERT_NO_THROW(read = parseJson(writeJson(value, options)));
            ASSERT_EQ(read.size(), 1u);
            EXPECT_EQ(read.begin().key(), c.written);
            EXPECT_EQ(read.begin().value(), Json::array({ c.written, "kept" }));
        }
    }

    // Keys that differ only in their ill-formed bytes become one key; the
    // first keeps it, and the object stays one of unique keys, sorted as written.
    Json keys = Json::object();
    keys["b\xE9"] = 1;
    keys["b\xE8"] = 2;
    keys["b\xEF\xBF\xBC"] = 3;
    EXPECT_EQ(writeJson(keys), "{\"b" + fffd + "\":1,\"b\xEF\xBF\xBC\":3}");
    // Sorting must follow the repair: by raw bytes E9 comes before EF, but once repaired the key
    // ends in EF BF BD, which comes after EF BF BC.
    EXPECT_EQ(writeJson(keys, { .sortedKeys = true }), "{\"b\xEF\xBF\xBC\":3,\"b" + fffd + "\":1}");
}

TEST(Json, KeyOrderIsInsertionOrderUnlessSorted)
{
    Json json = Json::object();
    json["zeta"] = 1;
    json["alpha"] = Json::array({ 1, 2 });
    EXPECT_EQ(writeJson(json), R"({"zeta":1,"alpha":[1,2]})");
    EXPECT_EQ(writeJson(json, { .sortedKeys = true }), R"({"alpha":[1,2],"zeta":1})");
    EXPECT_EQ(writeJson(json, { .prettyPrinted = true }), "{\n  \"zeta\" : 1,\n  \"alpha\" : [\n    1,\n    2\n  ]\n}");
}

TEST(Json, RecordsRoundTrip)
{
    Item item { 3, "five/six", Shade::dark };
    EXPECT_EQ(decodeJson<Item>(encodeJson(item)), item);
    // A Date is read from a bare number, negative and fractional values included.
    EXPECT_EQ(decodeJson<Date>("-1.5"), Date { -1.5 });
}

TEST(Json, NestingIsBoundedAt512Levels)
{
    std::string const tooDeep = "The given data nests arrays and objects more than 512 levels deep.";
    struct Case {
        char const* name;
        std::string text;
        bool reads;
    };
    // A text holding far more brackets than the bound. The escaped quote in the middle must not be
    // taken for the end of the text, or the braces after it would count as nesting.
    std::string const deepText = "\"" + std::string(600, '[') + "\\\"{" + std::string(600, '{') + "\"";
    // Arrays and objects share one count, so 300 objects around 213 arrays make 513. The siblings
    // reach only 401, the outer array plus 400. The unclosed text must report its depth, not its
    // missing brackets.
    for (auto const& c : std::initializer_list<Case> {
             { "512 arrays", tavras::test::nestedArrays(512), true },
             { "513 arrays", tavras::test::nestedArrays(513), false },
             { "200000 arrays", tavras::test::nestedArrays(200000), false },
             { "512 objects", tavras::test::nestedObjects(512), true },
             { "513 objects", tavras::test::nestedObjects(513), false },
             { "mixed at 513", tavras::test::nestedObjects(300, tavras::test::nestedArrays(213)), false },
             { "brackets inside texts do not count", tavras::test::nestedArrays(3, deepText), true },
             { "siblings do not add up", "[" + tavras::test::nestedArrays(400) + "," + tavras::test::nestedArrays(400) + "]", true },
             { "unclosed past the bound", std::string(513, '['), false },
         }) {
        SCOPED_TRACE(c.name);
        if (c.reads) {
            EXPECT_NO_THROW(parseJson(c.text));
            continue;
        }
        auto const error = decodingError([&] { parseJson(c.text); });
        EXPECT_EQ(error.kind(), DecodingErrorKind::dataCorrupted);
        EXPECT_EQ(error.description(), tooDeep);
    }
    // Writing has to manage the deepest value that reading accepts.
    EXPECT_EQ(writeJson(parseJson(tavras::test::nestedArrays(512, "1"))), tavras::test::nestedArrays(512, "1"));
}
