/*
 * Checks sprites made of text rows, where each character names a palette colour and "." is
 * transparent. JSON is decoded into sprites and gathered in a library that finds them by name; a
 * sprite can then paint a frame, pick the frame for a time and validate itself. Malformed JSON
 * raises a DecodingError, while sprites that decode but break a rule raise a ContentError, and the
 * tests keep the two apart. The list reader is compared with the general JSON decoder, which
 * serves as its reference.
 */
#include "TavraKit/PixelSprite.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/ContentError.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tavras;

namespace {

char const* const petalJson = R"([{
    "name": "petal", "width": 3, "height": 2,
    "palette": {"p": "#FFB7D2", "P": "#F78FB8", "w": "#FFE3EE"},
    "frames": {"pink": [".pp", "pP."], "pale": [".ww", "wp."]},
    "animations": {}
}])";

// A valid sprite whose four-frame animation runs at 7 frames per second, a rate that puts frame
// changes at times a double cannot hold exactly.
PixelSprite walker()
{
    PixelSprite sprite { "cat", 2, 1, { { "c", RGBAColor::white } }, {}, {} };
    for (auto const* frame : { "walk-1", "walk-2", "walk-3", "walk-4" })
        sprite.frames[frame] = { "c." };
    sprite.animations["walk"] = { 7, { "walk-1", "walk-2", "walk-3", "walk-4" } };
    return sprite;
}

// Gives the reason validate() throws with, or an empty string when it accepts the sprite, so "" in
// a table of cases means valid. The error's kind and sprite name are checked on the way.
std::string validationReason(PixelSprite const& sprite)
{
    try {
        sprite.validate();
    } catch (ContentError const& error) {
        EXPECT_EQ(error.kind(), ContentError::Kind::invalidSprite);
        EXPECT_EQ(error.name(), sprite.name);
        return error.reason();
    }
    return "";
}

}

TEST(PixelSprite, DecodesAndPaintsAFrame)
{
    auto library = SpriteLibrary::fromJson(petalJson);
    auto const* petal = library["petal"];
    ASSERT_NE(petal, nullptr);
    // An unknown sprite gives a null pointer and an unknown frame an empty optional; neither
    // throws.
    EXPECT_EQ(library["leaf"], nullptr);
    EXPECT_EQ(petal->canvas("red"), std::nullopt);

    auto pink = petal->canvas("pink");
    ASSERT_TRUE(pink);
    EXPECT_EQ(pink->width, 3);
    EXPECT_EQ(pink->height, 2);
    EXPECT_EQ((*pink)(0, 0), RGBAColor::clear);
    // The canvas is addressed as (x, y), so this is the second character of the second row "pP.",
    // and #F78FB8 is 247, 143, 184.
    EXPECT_EQ((*pink)(1, 1), (RGBAColor { 247, 143, 184, 255 }));
    EXPECT_EQ((*pink)(1, 0), (RGBAColor { 255, 183, 210, 255 }));
}

TEST(PixelSprite, TranslucentPaletteColoursKeepTheirValues)
{
    PixelSprite sprite { "glass", 1, 1, { { "g", { 10, 20, 30, 0x88 } } }, { { "f", { "g" } } }, {} };
    // The colour is stored as given, not multiplied by its alpha; 0x88 is 136.
    EXPECT_EQ((*sprite.canvas("f"))(0, 0), (RGBAColor { 10, 20, 30, 136 }));
}

TEST(PixelSprite, EncodesAllKeysAndReadsBack)
{
    auto sprites = platform::decodeJson<std::vector<PixelSprite>>(petalJson);
    sprites[0].animations["fall"] = { 2.5, { "pink", "pale" } };
    sprites[0].palette["t"] = { 1, 2, 3, 4 };
    auto const text = platform::encodeJson(sprites[0]);
    // Map keys come out in byte order, so "P" precedes "p" and "pale" precedes "pink", while the
    // animation's own frame list keeps its order. Alpha is written only for the colour that isn't
    // opaque.
    EXPECT_EQ(text, R"({"name":"petal","width":3,"height":2,"palette":{"P":"#F78FB8","p":"#FFB7D2","t":"#01020304","w":"#FFE3EE"},)"
                    R"("frames":{"pale":[".ww","wp."],"pink":[".pp","pP."]},"animations":{"fall":{"fps":2.5,"frames":["pink","pale"]}}})");
    EXPECT_EQ(platform::decodeJson<PixelSprite>(text), sprites[0]);
}

TEST(PixelSprite, DecodingFailsAsAWhole)
{
    struct Case {
        char const* name;
        char const* json;
        char const* message;
    };
    // A null message means that only the failure itself matters, not its wording.
    for (auto const& c : std::vector<Case> {
             { "bad colour", R"([{"name":"a","width":1,"height":1,"palette":{"a":"#12345"},"frames":{},"animations":{}}])", "Invalid colour \"#12345\"" },
             { "missing animations", R"([{"name":"a","width":1,"height":1,"palette":{},"frames":{}}])", nullptr },
             { "fractional width", R"([{"name":"a","width":1.5,"height":1,"palette":{},"frames":{},"animations":{}}])", nullptr },
             { "animation without fps", R"([{"name":"a","width":1,"height":1,"palette":{},"frames":{},"animations":{"x":{"frames":[]}}}])", nullptr },
         }) {
        SCOPED_TRACE(c.name);
        try {
            SpriteLibrary::fromJson(c.json);
            ADD_FAILURE() << "decoded";
        } catch (platform::DecodingError const& error) {
            if (c.message) {
                EXPECT_EQ(error.description(), c.message);
            }
        }
    }
}

TEST(PixelSprite, ValidationReasons)
{
    struct Case {
        char const* name;
        std::function<void(PixelSprite&)> change;
        char const* reason;
    };
    // The order of the checks is part of what is tested. With width 0 and no frames, the size is
    // reported. With rows "ppx" and "p", the unknown "x" in row 0 is reported before the short row
    // 1, so each row is finished before the next. Lengths count graphemes and not bytes: "pé." is
    // 3 pixels, and "p\r\n" is 2.
    for (auto const& c : std::vector<Case> {
             { "valid", [](PixelSprite&) {}, "" },
             { "zero width before frames", [](PixelSprite& s) { s.width = 0; s.frames.clear(); }, "size must be positive" },
             { "no frames", [](PixelSprite& s) { s.frames.clear(); }, "has no frames" },
             { "two-character key", [](PixelSprite& s) { s.palette["ab"] = RGBAColor::white; }, "palette key \"ab\" must be a single character other than \".\"" },
             { "empty key", [](PixelSprite& s) { s.palette[""] = RGBAColor::white; }, "palette key \"\" must be a single character other than \".\"" },
             { "dot key", [](PixelSprite& s) { s.palette["."] = RGBAColor::white; }, "palette key \".\" must be a single character other than \".\"" },
             { "too many rows", [](PixelSprite& s) { s.frames["a"] = { "pp.", "pp.", "pp." }; }, "frame \"a\" has 3 rows, expected 2" },
             { "short second row", [](PixelSprite& s) { s.frames["a"] = { "pp.", "pp" }; }, "frame \"a\" row 1 has 2 pixels, expected 3" },
             { "row 0 characters before row 1 width", [](PixelSprite& s) { s.frames["a"] = { "ppx", "p" }; }, "frame \"a\" uses \"x\", which is not in the palette" },
             { "unknown key", [](PixelSprite& s) { s.frames["a"] = { "ppp", "p.P" }; }, "frame \"a\" uses \"P\", which is not in the palette" },
             { "a carriage return and line feed are one pixel", [](PixelSprite& s) { s.frames["a"] = { "p\r\n", "..p" }; }, "frame \"a\" row 0 has 2 pixels, expected 3" },
             { "a grapheme is one pixel", [](PixelSprite& s) { s.palette["é"] = RGBAColor::white; s.frames["a"] = { "pé.", "p.p" }; }, "" },
             { "zero fps", [](PixelSprite& s) { s.animations["run"] = { 0, { "a" } }; }, "animation \"run\" needs a positive fps and at least one frame" },
             { "no animation frames", [](PixelSprite& s) { s.animations["run"] = { 3, {} }; }, "animation \"run\" needs a positive fps and at least one frame" },
             { "missing animation frame", [](PixelSprite& s) { s.animations["run"] = { 3, { "a", "b" } }; }, "animation \"run\" refers to missing frame \"b\"" },
         }) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, so one change cannot leak into the next.
        PixelSprite sprite { "s", 3, 2, { { "p", RGBAColor::white } }, { { "a", { "pp.", "..p" } } }, {} };
        c.change(sprite);
        EXPECT_EQ(validationReason(sprite), c.reason);
    }
}

TEST(PixelSprite, ListReadingMatchesTheDecoder)
{
    auto const sprite = R"({"name":"s","width":3,"height":1,"palette":{"p":"#FFFFFF"},"frames":{"a":["pp."]},"animations":{"run":{"fps":2,"frames":["a"]}}})";
    auto listOf = [](std::string const& entry) { return "[" + entry + "]"; };
    // Swaps the first occurrence of a piece of the valid sprite and wraps the result in a list.
    // The piece has to occur: otherwise replace is given npos and throws, which ends the test.
    auto with = [&](std::string const& from, std::string const& to) {
        std::string text = sprite;
        auto const at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return listOf(text.replace(at, from.size(), to));
    };
    // Covers the places where two JSON readers tend to disagree: repeated keys, unknown keys with
    // nested values, whole numbers written as 3.0, integers beyond the signed 64-bit range, wrong
    // types, missing keys, and text that ends early or goes on after the list.
    std::vector<std::string> const texts {
        "[]",
        listOf(sprite),
        listOf(std::string(sprite) + "," + sprite),
        with(R"("width":3)", R"("width":3.0)"),
        with(R"("width":3)", R"("width":3,"extra":{"a":[1,{"b":null}]},"more":[true])"),
        with(R"("fps":2)", R"("fps":2.5,"note":"x")"),
        with(R"("fps":2)", R"("fps":2,"fps":3)"),
        with(R"("name":"s")", R"("name":"s","name":"t")"),
        with(R"("p":"#FFFFFF")", R"("p":"#FFFFFF","p":"#000000")"),
        with(R"("p":"#FFFFFF")", R"("p":"white")"),
        with(R"("a":["pp."])", R"("a":["pp.",3])"),
        with(R"("width":3,)", ""),
        with(R"("fps":2,)", ""),
        with(R"("height":1)", R"("height":null)"),
        with(R"("height":1)", R"("height":-1)"),
        with(R"("height":1)", R"("height":18446744073709551615)"),
        with(R"("name":"s")", R"("name":["s"])"),
        "{}",
        "[1]",
        "[[]]",
        listOf(sprite) + " x",
        "[",
    };
    for (auto const& text : texts) {
        SCOPED_TRACE(text);
        // A reader that throws leaves its optional empty and its message filled. Comparing both
        // pairs therefore demands the same sprites on success and the same wording on failure.
        std::optional<std::vector<PixelSprite>> expected, actual;
        std::string expectedError, actualError;
        try {
            expected = platform::decodeJson<std::vector<PixelSprite>>(text);
        } catch (platform::DecodingError const& error) {
            expectedError = error.what();
        }
        try {
            actual = PixelSprite::decodeList(text);
        } catch (platform::DecodingError const& error) {
            actualError = error.what();
        }
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(actualError, expectedError);
    }
}

TEST(SpriteLibrary, ANameUsedTwiceFails)
{
    auto const cat = walker();
    try {
        // The constructor itself must throw; reaching the next statement fails the test.
        SpriteLibrary({ cat, cat });
        FAIL() << "built";
    } catch (ContentError const& error) {
        EXPECT_STREQ(error.what(), "Sprite \"cat\" is defined twice.");
    }
}

TEST(PixelSprite, FrameNameLoopsThroughTheAnimation)
{
    auto const cat = walker();
    struct Case {
        double time;
        char const* frame;
    };
    // The frame index is time × 7, rounded down and taken modulo 4: 0.5 gives 3.5, so index 3, and
    // 0.6 gives 4.2, which wraps to 0. Negative and NaN times fall back to the first frame. The
    // added 1e-9 keeps the last case clear of rounding right at the frame change.
    for (auto const& c : std::vector<Case> { { 0, "walk-1" }, { 0.5, "walk-4" }, { 0.6, "walk-1" }, { -2, "walk-1" }, { std::nan(""), "walk-1" }, { 1.0 / 7 + 1e-9, "walk-2" } }) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(cat.frameName("walk", c.time), c.frame);
    }
    EXPECT_EQ(cat.frameName("run", 1), std::nullopt);
    // 1e300 × 7 fits no integer type, so only the presence of a name is asked for, not which one.
    EXPECT_TRUE(cat.frameName("walk", 1e300));
}

TEST(PixelSprite, TransparentRowsAtBottom)
{
    PixelSprite sprite { "s", 2, 4, { { "p", RGBAColor::white } }, { { "a", { "..", "p.", "..", ".." } }, { "empty", { "..", "" } } }, {} };
    EXPECT_EQ(sprite.transparentRowsAtBottom("a"), 2);
    // Both rows count, even the one without characters, and the answer is the frame's own 2 rows,
    // not the sprite's height of 4.
    EXPECT_EQ(sprite.transparentRowsAtBottom("empty"), 2);
    EXPECT_EQ(sprite.transparentRowsAtBottom("missing"), 0);
}
