/*
 * These tests cover the decoration drawn on the Dock: how it is read from JSON, written back,
 * judged empty and edited. Reading is lenient towards missing keys, outdated names and numbers out
 * of range, but a wrong type or malformed colour fails the whole object. Writing does no clamping,
 * so a value out of range changes on its way through text. Choosing a topper or motion also moves
 * colours between the shared colour and the two separate ones, so that the other ornament keeps
 * its look.
 */
#include "TavraKit/DockDecoration.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
using Topper = DockDecoration::Topper;
using Motion = DockDecoration::Motion;
using Placement = DockDecoration::TopperPlacement;
using TintMode = DockDecoration::TintMode;

namespace {

// Decoding errors are thrown to the caller, which the test of wrong types relies on.
DockDecoration read(std::string_view json)
{
    return platform::decodeJson<DockDecoration>(json);
}

RGBAColor const red { 255, 0, 0, 255 };
RGBAColor const blue { 0, 0, 255, 255 };
// The colour that choosing blossomBranch is expected to suggest.
RGBAColor const blossom { 255, 190, 212, 255 };

}

TEST(DockDecoration, EmptyObjectReadsAsDefaults)
{
    auto d = read("{}");
    EXPECT_EQ(d, DockDecoration {});
    EXPECT_EQ(d.color, (RGBAColor { 255, 214, 228, 255 }));
    EXPECT_EQ(d.fadeSeconds, 30);
    EXPECT_EQ(d.motionSize, 1);
    EXPECT_EQ(d.tintMode(), TintMode::off);
    EXPECT_TRUE(d.isEmpty());
    // An explicit null counts as a missing key, also for fields that are not optional.
    EXPECT_EQ(read(R"({"tint":null,"topper":null,"fadeColors":null,"fadeSeconds":null})"), DockDecoration {});
}

TEST(DockDecoration, ReadsLenientlyAndClamps)
{
    struct Case {
        char const* json;
        // A predicate lets each row check just the fields it is about, including derived ones such
        // as the tint mode.
        std::function<bool(DockDecoration const&)> holds;
    };
    // A fade needs two colours: a single one is dropped and the tint decides, and of six the first
    // four stay. Seconds are held within 10 to 120 and the motion size within 0.7 to 1.5. Former
    // names map to present ones, as snowCap does to snowDrift, while unknown names fall back to
    // the default; case matters, so Fish gives none. A placement the topper does not offer stays
    // stored, and only its resolved value changes: sides becomes over for a rainbow and top for an
    // evergreen.
    for (auto const& c : std::vector<Case> {
             { R"({"fadeColors":["#FF0000"],"tint":"#0000FF"})", [](auto& d) { return d.fadeColors.empty() && d.tintMode() == TintMode::solid; } },
             { R"({"fadeColors":["#FF0000"],"tint":"#0000FF","tint2":"#FF0000"})", [](auto& d) { return d.tintMode() == TintMode::gradient; } },
             { R"({"fadeColors":["#010101","#020202","#030303","#040404","#050505","#060606"]})",
                 [](auto& d) { return d.fadeColors.size() == 4 && d.fadeColors[3] == RGBAColor { 4, 4, 4, 255 } && d.tintMode() == TintMode::fade; } },
             { R"({"fadeSeconds":5,"motionSize":0.2})", [](auto& d) { return d.fadeSeconds == 10 && d.motionSize == 0.7; } },
             { R"({"fadeSeconds":500,"motionSize":9})", [](auto& d) { return d.fadeSeconds == 120 && d.motionSize == 1.5; } },
             { R"({"topper":"snowCap","motion":"jellyfish"})", [](auto& d) { return d.topper == Topper::snowDrift && d.motion == Motion::fish; } },
             { R"({"topper":"flowers","motion":"petalWind"})", [](auto& d) { return d.topper == Topper::blossomBranch && d.motion == Motion::autumnWind; } },
             { R"({"topper":"castle","motion":"Fish"})", [](auto& d) { return d.topper == Topper::none && d.motion == Motion::none; } },
             { R"({"tintDirection":"diagonal"})", [](auto& d) { return d.tintDirection == DockDecoration::TintDirection::along; } },
             { R"({"tintDirection":"across"})", [](auto& d) { return d.tintDirection == DockDecoration::TintDirection::across; } },
             { R"({"topperPlacement":"sides","topper":"rainbow"})",
                 [](auto& d) { return d.topperPlacement == Placement::sides && d.resolvedTopperPlacement() == Placement::over; } },
             { R"({"topperPlacement":"sides","topper":"evergreen"})", [](auto& d) { return d.resolvedTopperPlacement() == Placement::top; } },
             { R"({"topperPlacement":"top","topper":"rainbow"})", [](auto& d) { return d.resolvedTopperPlacement() == Placement::top; } },
             { R"({"topperPlacement":"upside"})", [](auto& d) { return !d.topperPlacement; } },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_TRUE(c.holds(read(c.json)));
    }
}

TEST(DockDecoration, WrongTypesFailTheWholeDecoration)
{
    struct Case {
        char const* json;
        char const* path;
    };
    // The path names the failing value, down to the index in a list, and is empty when the root
    // itself has the wrong type. A colour that cannot be parsed fails like a wrong type, unlike an
    // unknown topper name.
    for (auto const& c : std::vector<Case> {
             { R"({"tint":3})", "tint" },
             { R"({"color":"pink"})", "color" },
             { R"({"fadeColors":["#FF0000","nope"]})", "fadeColors[1]" },
             { R"({"fadeColors":{}})", "fadeColors" },
             { R"({"topper":7})", "topper" },
             { R"({"fadeSeconds":"30"})", "fadeSeconds" },
             { R"({"tintDirection":true})", "tintDirection" },
             { R"([])", "" },
         }) {
        SCOPED_TRACE(c.json);
        try {
            read(c.json);
            // Reached only if nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (platform::DecodingError const& error) {
            EXPECT_EQ(error.codingPath(), c.path);
        }
    }
}

TEST(DockDecoration, StandaloneEnumerationsReadOnlyCurrentTexts)
{
    // Leniency belongs to the decoration, not to the enumerations: read on their own, these refuse
    // former names and unknown ones alike.
    EXPECT_EQ(platform::decodeJson<Topper>("\"snowDrift\""), Topper::snowDrift);
    EXPECT_THROW(platform::decodeJson<Topper>("\"snowCap\""), platform::DecodingError);
    EXPECT_THROW(platform::decodeJson<Motion>("\"bubbles\""), platform::DecodingError);
    EXPECT_THROW(platform::decodeJson<DockDecoration::TintDirection>("\"diagonal\""), platform::DecodingError);
}

TEST(DockDecoration, WritesFixedKeyOrderAndOnlyPresentOptionals)
{
    // Absent optionals leave no key, while plain fields are written even at their defaults.
    EXPECT_EQ(platform::encodeJson(DockDecoration {}),
        R"({"tintDirection":"along","fadeColors":[],"fadeSeconds":30,"topper":"none","motion":"none","color":"#FFD6E4","motionSize":1})");

    // The seconds are out of range on purpose, and the last colour is translucent so that its
    // alpha must appear as a fourth pair of digits; opaque colours are written with three pairs.
    DockDecoration full { .tint = red, .tint2 = blue, .tintDirection = DockDecoration::TintDirection::across, .fadeColors = { red, blue },
        .fadeSeconds = 500, .topper = Topper::rainbow, .topperPlacement = Placement::over, .motion = Motion::koiPond,
        .color = blue, .topperColor = red, .motionColor = RGBAColor { 1, 2, 3, 4 }, .motionSize = 1.25 };
    auto text = platform::encodeJson(full);
    EXPECT_EQ(text,
        R"({"tint":"#FF0000","tint2":"#0000FF","tintDirection":"across","fadeColors":["#FF0000","#0000FF"],"fadeSeconds":500,)"
        R"("topper":"rainbow","motion":"koiPond","color":"#0000FF","topperColor":"#FF0000","motionColor":"#01020304","motionSize":1.25,"topperPlacement":"over"})");
    auto back = read(text);
    // Reading clamps what writing let through: 500 comes back as 120. Putting 500 back lets the
    // next comparison cover all the other fields.
    EXPECT_EQ(back.fadeSeconds, 120);
    back.fadeSeconds = 500;
    EXPECT_EQ(back, full);
}

TEST(DockDecoration, NaNEqualsNothingAndResolvesOnClamping)
{
    DockDecoration d;
    d.motionSize = std::nan("");
    // NaN differs from itself, so a decoration holding it is not even equal to its own copy;
    // clamping replaces it with the default size of 1.
    EXPECT_NE(d, d);
    EXPECT_EQ(d.clamped().motionSize, 1);
}

TEST(DockDecoration, EmptinessIgnoresColoursThatShowNothing)
{
    EXPECT_TRUE((DockDecoration { .tint = red.withAlpha(0) }.isEmpty()));
    // Colours for toppers and motions do not count while neither is chosen, and a fade of clear
    // colours shows nothing.
    EXPECT_TRUE((DockDecoration { .fadeColors = { RGBAColor::clear, RGBAColor::clear }, .color = red, .topperColor = blue }.isEmpty()));
    EXPECT_FALSE((DockDecoration { .tint2 = red }.isEmpty()));
    EXPECT_FALSE((DockDecoration { .fadeColors = { RGBAColor::clear, red } }.isEmpty()));
    EXPECT_FALSE((DockDecoration { .motion = Motion::fish }.isEmpty()));
    EXPECT_EQ((DockDecoration { .fadeColors = { red, blue } }.tintMode()), TintMode::fade);
}

TEST(DockDecoration, ChoosingATopperSuggestsItsColour)
{
    // The fish were using the shared colour. The topper's suggestion takes that place, so red
    // moves to the motion's own colour and the fish stay red.
    DockDecoration withFish { .motion = Motion::fish, .color = red };
    withFish.choose(Topper::blossomBranch);
    EXPECT_EQ(withFish.color, blossom);
    EXPECT_EQ(withFish.motionColor, red);
    EXPECT_EQ(withFish.topperColor, std::nullopt);

    // With a separate topper colour already set, the suggestion replaces that one and leaves the
    // shared colour alone.
    DockDecoration ownColour { .color = red, .topperColor = blue };
    ownColour.choose(Topper::blossomBranch);
    EXPECT_EQ(ownColour.topperColor, blossom);
    EXPECT_EQ(ownColour.color, red);

    // The koi pond is an exception: the old shared colour is not handed to it.
    DockDecoration koi { .motion = Motion::koiPond, .color = red };
    koi.choose(Topper::blossomBranch);
    EXPECT_EQ(koi.motionColor, std::nullopt);

    // A placement left over from the rainbow is dropped when the evergreen is chosen, and the
    // colours stay as they were.
    DockDecoration placed { .topper = Topper::rainbow, .topperPlacement = Placement::over, .color = red };
    placed.choose(Topper::evergreen);
    EXPECT_EQ(placed, (DockDecoration { .topper = Topper::evergreen, .color = red }));
    // Top is a placement the rainbow offers, so the choice survives.
    placed = { .topperPlacement = Placement::top };
    placed.choose(Topper::rainbow);
    EXPECT_EQ(placed.topperPlacement, Placement::top);
}

TEST(DockDecoration, ChoosingAMotionSuggestsItsColour)
{
    // Mirrors the topper case: the blossom is using the shared colour, so the suggestion for
    // hearts becomes the motion's own colour.
    DockDecoration underBlossom { .topper = Topper::blossomBranch, .color = red };
    underBlossom.choose(Motion::hearts);
    EXPECT_EQ(underBlossom.motionColor, (RGBAColor { 255, 110, 150, 255 }));
    EXPECT_EQ(underBlossom.color, red);

    // With no topper to share it, the shared colour takes the suggestion and no separate colour is
    // made.
    DockDecoration plain { .color = red };
    plain.choose(Motion::fish);
    EXPECT_EQ(plain.color, (RGBAColor { 255, 159, 69, 255 }));
    EXPECT_EQ(plain.motionColor, std::nullopt);

    DockDecoration own { .color = red, .motionColor = blue };
    own.choose(Motion::butterflies);
    EXPECT_EQ(own.motionColor, (RGBAColor { 255, 150, 200, 255 }));
    EXPECT_EQ(own.color, red);

    // Choosing the koi pond changes the motion alone; both colours stay.
    DockDecoration koi { .color = red, .motionColor = blue };
    koi.choose(Motion::koiPond);
    EXPECT_EQ(koi, (DockDecoration { .motion = Motion::koiPond, .color = red, .motionColor = blue }));
}

TEST(DockDecoration, CaseTablesAndOfferedLists)
{
    EXPECT_EQ(defaultPlacement(Topper::none), Placement::top);
    EXPECT_EQ(defaultPlacement(Topper::rainbow), Placement::over);
    EXPECT_EQ(placements(Topper::rainbow).size(), 2u);
    EXPECT_TRUE(placements(Topper::none).empty());
    EXPECT_TRUE(hasSize(Motion::autumnWind));
    EXPECT_FALSE(hasSize(Motion::crystalSnow));
    EXPECT_FALSE(hasSize(Motion::none));
    EXPECT_EQ(suggestedColor(Topper::rainbow), std::nullopt);
    EXPECT_EQ(DockDecoration::candidateEntry(Motion::autumnWind), "motion.autumnWind");
    EXPECT_EQ(DockDecoration::candidateEntry(Topper::rainbow), "topper.rainbow");
    auto toppers = DockDecoration::offeredToppers();
    // Comparing with the full list of cases makes a newly added topper appear in the offer, in the
    // same order.
    auto const all = platform::allCases<Topper>();
    EXPECT_EQ(toppers, std::vector(all.begin(), all.end()));
    EXPECT_EQ(DockDecoration::offeredMotions().size(), 7u);
}
