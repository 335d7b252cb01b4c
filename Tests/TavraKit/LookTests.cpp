/*
 * Tests how a look is read from and written to JSON. Most reading cases extend the smallest valid
 * object, minimal, by a few keys and compare the decoded look with an expected one. Some keys are
 * tolerant, so unreadable content is dropped and the rest of the look survives; others are strict
 * and fail with the path of the faulty value. Former sound settings can still be read but are left
 * out when writing.
 */
#include "TavraKit/Look.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

constexpr char const* minimal = R"({"id":"builtin.quiet-pier","name":"Quiet Pier","backdrop":{"kind":"desktop"}})";

// `minimal` with more keys after the backdrop.
std::string withKeys(std::string const& keys)
{
    std::string json = minimal;
    // Removes the closing brace so that more keys can follow; the caller passes complete pairs
    // without a leading comma.
    json.pop_back();
    return json + "," + keys + "}";
}

MediaReference picture(std::string file)
{
    return { std::move(file), MediaKind::image, MediaFit::fill };
}

// Fills the optional parts but not the two former sounds, because those are not written and would
// break the round trip. The empty list for display-2 checks that an entry without effects
// survives.
Look fullLook()
{
    return {
        .id = "own.1",
        .name = "Everything",
        .summary = "All parts",
        .accent = { 1, 2, 3, 255 },
        .backdrop = Backdrop::slideshow({ picture("a.png"), picture("b.jpg") }, 30),
        .displayBackdrops = { { "display-2", Backdrop::scene("quiet-pier") } },
        .effects = { { EffectKind::snow, 0.3 }, { EffectKind::fog, 1 } },
        .displayEffects = { { "display-2", {} }, { "display-3", { { EffectKind::rain, 0.5 } } } },
        .companion = CompanionChoice::builtIn("mochi", "Mochi", {}),
        .menuBar = MenuBarStyle {},
        .folderIcons = FolderIconStyle {},
        .cursorTrail = CursorTrail {},
        .clock = DesktopClock {},
        .appearance = SystemAppearance { .mode = SystemAppearance::Mode::dark, .accent = std::nullopt },
        .notch = NotchDecoration {},
        .dockDecoration = DockDecoration { .tint = RGBAColor::white },
        .dockWidgets = DockWidgets {},
        .clickEffect = ClickEffect {},
        .menuBarDecoration = MenuBarDecoration {},
        .iconStyle = SceneIconStyle {},
        .folderStyle = SceneIconStyle {},
        .trashLook = SceneTrashStyle {},
        .collection = SceneCollection::cozy,
        .basedOn = "builtin.quiet-pier",
    };
}

}

TEST(Look, MinimalObjectTakesTheDefaults)
{
    auto const look = platform::decodeJson<Look>(minimal);
    EXPECT_EQ(look, (Look { .id = "builtin.quiet-pier", .name = "Quiet Pier", .backdrop = Backdrop::desktop() }));
    EXPECT_EQ(look.accent, (RGBAColor { 156, 123, 255, 255 }));
    // The bytes 156, 123 and 255 are 9C, 7B and FF in hexadecimal; the full alpha of 255 does not
    // appear in the text.
    EXPECT_EQ(look.accent.hexString(), "#9C7BFF");
}

TEST(Look, WritesTheEightKeysWhenEveryPartIsAbsent)
{
    Look const look { .id = "a", .name = "A", .backdrop = Backdrop::desktop() };
    // Empty texts, lists and maps are written out, while absent optional parts get no key at all,
    // not even a null. The text is compared as a whole, so key order matters too.
    EXPECT_EQ(platform::encodeJson(look),
        R"({"id":"a","name":"A","summary":"","accent":"#9C7BFF","backdrop":{"kind":"desktop"},"displayBackdrops":{},"effects":[],"displayEffects":{}})");
}

TEST(Look, RoundTripsEveryPartInKeyOrder)
{
    auto const look = fullLook();
    auto const json = platform::toJson(look);
    std::vector<std::string> keys;
    for (auto const& [key, value] : json.items())
        keys.push_back(key);
    // Comparing with a list rather than a set makes a moved key fail as well as a missing one.
    EXPECT_EQ(keys,
        (std::vector<std::string> { "id", "name", "summary", "accent", "backdrop", "displayBackdrops", "effects", "displayEffects", "companion",
            "menuBar", "folderIcons", "cursorTrail", "clock", "appearance", "notch", "dockDecoration", "dockWidgets", "clickEffect",
            "menuBarDecoration", "iconStyle", "folderStyle", "trashLook", "collection", "basedOn" }));
    EXPECT_EQ(json["collection"], "cozy");
    EXPECT_EQ(platform::decodeJson<Look>(platform::encodeJson(look)), look);
}

TEST(Look, ReadsTolerantAndStrictKeys)
{
    struct Case {
        char const* name;
        std::string json;
        Look expected;
    };
    Look const base { .id = "builtin.quiet-pier", .name = "Quiet Pier", .backdrop = Backdrop::desktop() };
    // Applies one change to a fresh copy of base, so each case states only what its extra keys
    // should alter.
    auto with = [&](auto change) {
        Look look = base;
        change(look);
        return look;
    };
    // Damage is contained at different levels. An unreadable effect is dropped from its list and
    // its neighbours stay, so a list holding just 7 becomes empty. A displayEffects entry that is
    // not a list discards the whole map, including the valid entry beside it. Effect intensity is
    // kept even at 1.7, but a former sound's volume of 1.5 is read as 1. Null counts as absent
    // even for strict keys such as accent.
    std::vector<Case> const cases {
        { "unreadable effect dropped", withKeys(R"("effects":[{"kind":"snow","intensity":0.3},{"kind":"hail","intensity":1},{"kind":"fog","intensity":0.7}])"),
            with([](Look& l) { l.effects = { { EffectKind::snow, 0.3 }, { EffectKind::fog, 0.7 } }; }) },
        { "effects null", withKeys(R"("effects":null)"), base },
        { "intensity kept as stored", withKeys(R"("effects":[{"kind":"rain","intensity":1.7}])"),
            with([](Look& l) { l.effects = { { EffectKind::rain, 1.7 } }; }) },
        { "displayEffects a text", withKeys(R"("displayEffects":"x","summary":"kept")"), with([](Look& l) { l.summary = "kept"; }) },
        { "displayEffects entry not a list", withKeys(R"("displayEffects":{"a":[],"b":3})"), base },
        { "displayEffects drops elements", withKeys(R"("displayEffects":{"a":[{"kind":"snow","intensity":0.2},{"kind":"hail","intensity":1}],"b":[7]})"),
            with([](Look& l) { l.displayEffects = { { "a", { { EffectKind::snow, 0.2 } } }, { "b", {} } }; }) },
        { "unknown collection", withKeys(R"("collection":"sporty")"), base },
        { "trashLook a number", withKeys(R"("trashLook":4)"), base },
        { "tolerant parts", withKeys(R"("cursorTrail":[],"notch":5,"clickEffect":"x","iconStyle":true,"folderStyle":[1])"), base },
        { "nulls", withKeys(R"("summary":null,"accent":null,"companion":null,"basedOn":null,"displayBackdrops":null)"), base },
        { "unknown keys ignored", withKeys(R"("weather":{"x":1})"), base },
        { "former sounds", withKeys(R"("sound":{"kind":"space","volume":1.5},"alertSound":"coin")"), with([](Look& l) {
              l.formerSound = AmbientSound::builtIn(AmbienceKind::space, 1);
              l.formerAlertSound = AlertSoundKind::coin;
          }) },
        { "unplayable former sound", withKeys(R"("sound":{"kind":"thunder","volume":0.5})"), base },
        { "unreadable former sounds", withKeys(R"("sound":{"kind":"rain"},"alertSound":"gong")"), base },
        { "alertSound not a text", withKeys(R"("alertSound":3)"), base },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::decodeJson<Look>(c.json), c.expected);
    }
}

TEST(Look, FailsOnStrictKeys)
{
    struct Case {
        std::string json;
        char const* path;
    };
    // A missing key is reported with the path of the object that lacks it, which is empty at the
    // top, while a null or wrong value is reported with its own key. Null is no way out for the
    // required name. One bad entry in displayBackdrops fails the whole look, unlike in
    // displayEffects, and the path names that entry.
    for (auto const& c : std::vector<Case> {
             { R"({"id":"a","backdrop":{"kind":"desktop"}})", "" },
             { R"({"id":"a","name":null,"backdrop":{"kind":"desktop"}})", "name" },
             { R"({"id":"a","name":"A"})", "" },
             { withKeys(R"("summary":3)"), "summary" },
             { withKeys(R"("accent":"purple")"), "accent" },
             { withKeys(R"("companion":{"name":"Mochi"})"), "companion" },
             { withKeys(R"("effects":{"kind":"snow","intensity":1})"), "effects" },
             { withKeys(R"("appearance":{"mode":"sepia"})"), "appearance.mode" },
             { withKeys(R"("displayBackdrops":{"a":{"sceneID":"x"}})"), "displayBackdrops.a" },
             { withKeys(R"("basedOn":5)"), "basedOn" },
             { "[]", "" },
         }) {
        SCOPED_TRACE(c.json);
        auto const error = test::decodingFailure<Look>(c.json);
        // Stops the test if decoding succeeded, since the next line needs an error to read from.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->codingPath(), c.path);
    }
}

TEST(Look, FormerSoundsAreReadButNeverWritten)
{
    auto const old = platform::decodeJson<Look>(withKeys(R"("sound":{"kind":"rain","volume":0.4},"alertSound":"coin")"));
    // Both must have been read, or the checks that they are not written would prove nothing.
    ASSERT_TRUE(old.formerSound && old.formerAlertSound);
    auto const written = platform::encodeJson(old);
    // The search respects case, so this one cannot find alertSound, which needs the search below.
    EXPECT_EQ(written.find("sound"), std::string::npos);
    EXPECT_EQ(written.find("alertSound"), std::string::npos);
    auto const again = platform::decodeJson<Look>(written);
    // The loss must be visible to equality; the comparison after it then shows that the two sounds
    // are the only difference.
    EXPECT_NE(again, old);
    Look expected = old;
    expected.formerSound = std::nullopt;
    expected.formerAlertSound = std::nullopt;
    EXPECT_EQ(again, expected);
}

TEST(Look, FormerSoundTakesPartInEquality)
{
    Look a = fullLook();
    Look b = a;
    // Only the former sound differs here, so the looks can be unequal for no other reason.
    b.formerSound = AmbientSound::builtIn(AmbienceKind::rain, 0.5);
    EXPECT_NE(a, b);
}
