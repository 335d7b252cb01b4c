/*
 * Checks how a menu bar decoration is read from JSON, completed with defaults and written back.
 * Reading forgives unknown names and intensities out of range but not values of the wrong type.
 * Values built in code are not bounded until clamped is called, so both routes are tried.
 */
#include "TavraKit/MenuBarDecoration.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;
using Motion = MenuBarDecoration::Motion;
using Trim = MenuBarDecoration::Trim;

namespace {

RGBAColor const red { 255, 0, 0, 255 };

// Throws DecodingError for JSON that can't be read as a decoration, which the tests for wrong
// types rely on.
MenuBarDecoration read(std::string_view json)
{
    return platform::decodeJson<MenuBarDecoration>(json);
}

}

TEST(MenuBarDecoration, ReadsLenientlyAndBoundsIntensity)
{
    auto const empty = read("{}");
    EXPECT_EQ(empty, MenuBarDecoration {});
    EXPECT_EQ(empty.color, RGBAColor::white);
    EXPECT_EQ(empty.intensity, 0.5);
    EXPECT_TRUE(empty.isEmpty());

    struct Case {
        char const* json;
        MenuBarDecoration decoration;
    };
    // An unknown motion or trim falls back to none and leaves the other fields as they were read,
    // so one new name does not cost the whole decoration. Names are matched by case, so Icicles is
    // unknown too. Intensity is pulled into 0 to 1: 2 becomes 1 and -1 becomes 0.
    for (auto const& c : std::vector<Case> {
             { R"({"motion":"comets"})", {} },
             { R"({"motion":"shootingStars","trim":"paperChain"})", { .motion = Motion::shootingStars, .trim = Trim::paperChain } },
             { R"({"trim":"Icicles","intensity":2})", { .intensity = 1 } },
             { R"({"intensity":-1})", { .intensity = 0 } },
             { R"({"intensity":0.25,"color":"#FF0000","trimColor":"#FF0000"})", { .color = red, .intensity = 0.25, .trimColor = red } },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(read(c.json), c.decoration);
    }
    for (auto const* json : { R"({"motion":1})", R"({"color":"white"})", R"({"intensity":"high"})", R"({"motionColor":[]})", "[]" }) {
        SCOPED_TRACE(json);
        EXPECT_THROW(read(json), platform::DecodingError);
    }
    // The forgiveness belongs to the decoration. Decoding a Motion by itself still refuses an
    // unknown name.
    EXPECT_THROW(platform::decodeJson<Motion>("\"comets\""), platform::DecodingError);
    // Infinity is not treated as a very large number, which would give 1, but replaced by the
    // default of 0.5.
    EXPECT_EQ((MenuBarDecoration { .intensity = std::numeric_limits<double>::infinity() }.clamped().intensity), 0.5);
    EXPECT_EQ((MenuBarDecoration { .intensity = 7 }.intensity), 7);
}

TEST(MenuBarDecoration, ColoursAndWriting)
{
    MenuBarDecoration const trimmed { .trim = Trim::bunting, .trimColor = red };
    EXPECT_EQ(trimmed.resolvedTrimColor(), red);
    // Only the trim has a colour of its own here, so the motion falls back to the shared colour,
    // which is white by default.
    EXPECT_EQ(trimmed.resolvedMotionColor(), RGBAColor::white);
    EXPECT_FALSE(trimmed.isEmpty());
    // A colour alone draws nothing, so without motion and trim the decoration still counts as
    // empty.
    EXPECT_TRUE((MenuBarDecoration { .color = red }.isEmpty()));

    // The four basic fields are written even at their defaults, while the two optional colours
    // appear only when set. A colour with full alpha is written with six digits and any other with
    // eight, as the 4 in #01020304 shows.
    EXPECT_EQ(platform::encodeJson(MenuBarDecoration {}), R"({"motion":"none","trim":"none","color":"#FFFFFF","intensity":0.5})");
    MenuBarDecoration const full { Motion::plane, Trim::ribbon, red, 0.75, RGBAColor { 1, 2, 3, 4 }, red };
    auto const text = platform::encodeJson(full);
    EXPECT_EQ(text, R"({"motion":"plane","trim":"ribbon","color":"#FF0000","intensity":0.75,"motionColor":"#01020304","trimColor":"#FF0000"})");
    EXPECT_EQ(read(text), full);
    EXPECT_EQ(platform::allCases<Motion>().size(), 14u);
    EXPECT_EQ(platform::allCases<Trim>().size(), 12u);
}
