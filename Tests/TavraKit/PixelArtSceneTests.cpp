/*
 * Exercises the pixel-art scene model: strict decoding, encoding, validation with its exact reason
 * texts, the animated layer budget and the live flag. Most tests are tables whose rows edit a
 * fresh copy of one valid base scene, so a row shows just what differs. Validation rows go through
 * a helper that decodes the edited JSON, validates it against a tiny sprite library and returns
 * the reason, or an empty string when the scene passes. Decoding has to succeed first, since
 * missing or mistyped fields are reported there by exception and not by a reason.
 */
#include "TavraKit/PixelArtScene.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/PixelSprite.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tavras;
using platform::Json;

namespace {

// Table rows start from this scene, so it has to decode and pass validation itself, or the rows
// that expect success fail together. It has no optional layers, costs nothing in the animated
// layer budget and is not live, which lets a row add exactly what it wants to measure.
Json baseScene()
{
    return Json::parse(R"({
        "pixelScale": 4,
        "sky": {"gradient": ["#0A0F24", "#45577E"], "steps": 18},
        "stars": {"density": 0.0012, "twinkleFraction": 1, "colors": ["#FFFFFF"], "concentration": 1.2, "seed": 201},
        "picture": "night.png"
    })");
}

// Validation looks art up by sprite and frame name, so a single placeholder row per frame is
// enough. The rows count on these names: wisp, puff and flock-1 exist, while puff-2, flock-2 and
// the sprite owls must stay absent to give a missing art reason.
SpriteLibrary library()
{
    auto sprite = [](std::string name, std::vector<std::string> frames) {
        PixelSprite s { std::move(name), 1, 1, {}, {}, {} };
        for (auto const& frame : frames)
            s.frames[frame] = { "." };
        return s;
    };
    return SpriteLibrary({ sprite("sparkle", { "sparkle" }), sprite("clouds", { "wisp", "puff" }), sprite("birds", { "flock-1" }) });
}

// Gives the fields a drifter needs to decode and pass validation, with its lanes in order.
// Optional ones such as direction, fps, scale and fade are left out, so rows using this also rely
// on their defaults being valid.
Json drifter(int count)
{
    return { { "sprite", "birds" }, { "frames", { "flock-1" } }, { "count", count }, { "secondsToCross", 90 }, { "minLane", 0.1 }, { "maxLane", 0.2 } };
}

// Turns the outcome of validation into text that can be compared directly. Only ContentError is
// caught, so a DecodingError leaves the helper and fails the calling test; changes passed through
// here must keep the JSON decodable. The default library is built anew on each call.
std::string validationReason(Json const& json, SpriteLibrary const& sprites = library())
{
    auto const scene = platform::decodeJsonValue<PixelArtScene>(json);
    // Counts how often validation asks for an error. Exactly one call per failure shows that it
    // stops at the first broken rule, which the rows about order depend on.
    int calls = 0;
    try {
        scene.validate(sprites, [&](std::string const& reason) {
            ++calls;
            return ContentError::invalidScene("test", reason);
        });
    } catch (ContentError const& error) {
        EXPECT_EQ(calls, 1);
        return error.reason();
    }
    return "";
}

using Change = std::function<void(Json&)>;

}

// Null is accepted where a field is optional, as for picture, direction and the glow's dx, but
// refused for sky and for the aurora's opacity. Unknown keys are ignored. Whole-number fields such
// as steps, puffs and minWidth refuse 1.5 or 2.5 instead of rounding, and a star seed of −1 is
// refused.
TEST(PixelArtScene, DecodingIsStrict)
{
    struct Case {
        char const* name;
        Change change;
        bool decodes;
    };
    for (auto const& c : std::vector<Case> {
             { "base", [](Json&) {}, true },
             { "without stars", [](Json& j) { j.erase("stars"); }, false },
             { "null sky", [](Json& j) { j["sky"] = nullptr; }, false },
             { "pixelScale as text", [](Json& j) { j["pixelScale"] = "4"; }, false },
             { "null picture", [](Json& j) { j["picture"] = nullptr; }, true },
             { "unknown key", [](Json& j) { j["weather"] = 3; }, true },
             { "stars without seed", [](Json& j) { j["stars"].erase("seed"); }, false },
             { "stars without concentration", [](Json& j) { j["stars"].erase("concentration"); }, false },
             { "negative star seed", [](Json& j) { j["stars"]["seed"] = -1; }, false },
             { "fractional steps", [](Json& j) { j["sky"]["steps"] = 1.5; }, false },
             { "bad gradient colour", [](Json& j) { j["sky"]["gradient"][0] = "blue"; }, false },
             { "sparkle without frame", [](Json& j) { j["stars"]["sparkle"] = { { "sprite", "sparkle" } }; }, false },
             { "clouds without opacity", [](Json& j) { j["clouds"] = { { "sprite", "clouds" }, { "frames", Json::array() }, { "count", 1 }, { "secondsToCross", 5 }, { "minY", 0 }, { "maxY", 0 } }; }, false },
             { "shooting stars without colour", [](Json& j) { j["shootingStars"] = { { "minInterval", 1 }, { "maxInterval", 2 } }; }, false },
             { "unknown direction", [](Json& j) { j["drifters"] = Json::array({ drifter(1) }); j["drifters"][0]["direction"] = "sideways"; }, false },
             { "null direction", [](Json& j) { j["drifters"] = Json::array({ drifter(1) }); j["drifters"][0]["direction"] = nullptr; }, true },
             { "drifters fade as number", [](Json& j) { j["drifters"] = Json::array({ drifter(1) }); j["drifters"][0]["fade"] = 1; }, false },
             { "aurora without opacity", [](Json& j) { j["aurora"] = { { "colors", { "#3DFFA8" } }, { "bands", 2 }, { "top", 0.1 }, { "bottom", 0.4 }, { "seconds", 28 } }; }, false },
             { "aurora null opacity", [](Json& j) { j["aurora"] = { { "colors", { "#3DFFA8" } }, { "bands", 2 }, { "top", 0.1 }, { "bottom", 0.4 }, { "opacity", nullptr }, { "seconds", 28 } }; }, false },
             { "shimmer without count", [](Json& j) { j["water"] = { { "top", 0.6 }, { "shimmer", { { "color", "#FFF8C0" } } } }; }, false },
             { "reflection without width", [](Json& j) { j["water"] = { { "top", 0.6 }, { "reflection", { { "x", 0.5 } } } }; }, false },
             { "beam without seconds", [](Json& j) { j["props"] = Json::array({ { { "x", 0 }, { "y", 0 }, { "beam", { { "color", "#FFFFFF" }, { "length", 0.2 }, { "spread", 1 } } } } }); }, false },
             { "smoke with fractional puffs", [](Json& j) { j["props"] = Json::array({ { { "x", 0 }, { "y", 0 }, { "smoke", { { "color", "#FFFFFF" }, { "puffs", 2.5 }, { "rise", 3 }, { "seconds", 4 } } } } }); }, false },
             { "glow with null dx", [](Json& j) { j["props"] = Json::array({ { { "x", 0 }, { "y", 0 }, { "glow", { { "color", "#FFFFFF" }, { "radius", 3 }, { "dx", nullptr } } } } }); }, true },
             { "light rays without count", [](Json& j) { j["lightRays"] = { { "color", "#FFFFFF" } }; }, false },
             { "light rays with fractional minWidth", [](Json& j) { j["lightRays"] = { { "color", "#FFFFFF" }, { "count", 1 }, { "minWidth", 2.5 } }; }, false },
         }) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each row keeps erased or retyped keys from reaching the next one.
        auto json = baseScene();
        c.change(json);
        bool decoded = true;
        try {
            // Only DecodingError counts as a refusal. An exception of another type escapes and
            // fails the test, so it cannot pass for strict decoding.
            platform::decodeJsonValue<PixelArtScene>(json);
        } catch (platform::DecodingError const&) {
            decoded = false;
        }
        EXPECT_EQ(decoded, c.decodes);
    }
}

TEST(PixelArtScene, RoundTripWritesOnlyPresentFieldsInOrder)
{
    // Some optional fields are left out on purpose, such as the water's maxX and the glow's dx.
    // Since the encoded scene must equal this JSON, they may not come back as null or as defaults.
    // The star seed is 2^64 − 1, the largest unsigned 64-bit value, which neither a double nor a
    // signed 64-bit integer could carry through unchanged.
    auto json = Json::parse(R"({
        "pixelScale": 4,
        "sky": {"gradient": ["#8FCBF2", "#FCE3EE"], "steps": 18},
        "stars": {"density": 0.0012, "twinkleFraction": 1, "colors": ["#FFFFFF", "#C8D0E266"], "sparkle": {"sprite": "sparkle", "frame": "sparkle"}, "concentration": 1.2, "seed": 18446744073709551615, "maxY": 0.33},
        "clouds": {"sprite": "clouds", "frames": ["wisp", "puff"], "count": 3, "secondsToCross": 520, "opacity": 0.3, "minY": 0.06, "maxY": 0.3},
        "shootingStars": {"minInterval": 35, "maxInterval": 90, "color": "#FFFFFF"},
        "aurora": {"colors": ["#3DFFA8", "#3FD9FF"], "bands": 2, "top": 0.12, "bottom": 0.45, "opacity": 0.22, "seconds": 28, "seed": 622},
        "water": {"top": 0.7, "reflection": {"x": 0.865, "width": 0.035}, "shimmer": {"color": "#FFF8C0", "count": 26, "length": 6, "nearReflection": 0.6}, "seed": 582, "bottom": 0.95, "minX": 0.3},
        "props": [{"x": 0.587, "y": 0.425, "smoke": {"color": "#C8D0E266", "dx": 1, "puffs": 5, "rise": 36, "seconds": 9}},
                  {"x": 0.575, "y": 0.665, "glow": {"color": "#FFC86A38", "radius": 9, "flicker": 2.2}, "beam": {"color": "#FFFFFF", "length": 0.25, "spread": 0, "dy": -2, "seconds": 6}}],
        "drifters": [{"sprite": "birds", "frames": ["flock-1"], "fps": 3, "count": 1, "secondsToCross": 90, "direction": "left", "minLane": 0.1, "maxLane": 0.28,
                      "start": 0.05, "end": 0.85, "opacity": 0.8, "scale": 2, "sway": 6, "swaySeconds": 4, "fade": true, "speedVariation": 0.35, "seed": 108}],
        "lightRays": {"color": "#FFF0C080", "count": 3, "top": 0, "length": 0.8, "minWidth": 4, "maxWidth": 12, "slant": -0.35, "minX": 0, "maxX": 1, "seed": 1},
        "picture": "cozy-cabin.png"
    })");
    auto const scene = platform::decodeJsonValue<PixelArtScene>(json);
    EXPECT_EQ(platform::toJson(scene), json);
    // The full scene also has to be valid, so its ranges follow the rules tested further down and
    // its frames wisp, puff, sparkle and flock-1 all exist in library().
    EXPECT_EQ(validationReason(json), "");

    // Comparing text and not parsed JSON pins the key order and the number format: 4 and 1 are
    // written without a decimal part, and absent layers leave no key at all.
    auto const bare = platform::decodeJsonValue<PixelArtScene>(baseScene());
    EXPECT_EQ(platform::encodeJson(bare),
        R"({"pixelScale":4,"sky":{"gradient":["#0A0F24","#45577E"],"steps":18},"stars":{"density":0.0012,"twinkleFraction":1,"colors":["#FFFFFF"],"concentration":1.2,"seed":201},"picture":"night.png"})");
}

TEST(PixelArtScene, EmptyAndAbsentListsDiffer)
{
    // A list that is present but empty must stay distinct from one that is absent. If both decoded
    // to the same value, the encoder could not tell whether to write the key, and a round trip
    // would lose or invent props.
    auto withEmpty = baseScene();
    withEmpty["props"] = Json::array();
    auto const a = platform::decodeJsonValue<PixelArtScene>(baseScene());
    auto const b = platform::decodeJsonValue<PixelArtScene>(withEmpty);
    EXPECT_NE(a, b);
    EXPECT_EQ(platform::toJson(b)["props"], Json::array());
    EXPECT_EQ(validationReason(withEmpty), "");
}

// Rows that break two rules fix the order of the checks: pixelScale before the sparkle's art,
// picture before sky, and shooting stars before the aurora. Reordering the checks changes which
// reason such a scene reports, even though each rule still holds alone.
TEST(PixelArtScene, SceneLevelValidationReasons)
{
    std::string const missingClouds = "clouds uses missing art clouds/";
    struct Case {
        char const* name;
        Change change;
        std::string reason;
    };
    // Valid, but at the edge twice over: a count of 0 and minY equal to maxY are both allowed.
    // Other rows call this first and then break one value, so it must stay valid for them to test
    // that value alone.
    auto clouds = [](Json& j) { j["clouds"] = { { "sprite", "clouds" }, { "frames", { "wisp" } }, { "count", 0 }, { "secondsToCross", 520 }, { "opacity", 0.5 }, { "minY", 0.2 }, { "maxY", 0.2 } }; };
    // Several rows mark where a rule stops. A density of 1 passes and 1.0001 does not; a..b.png
    // passes, although names that start with a dot or contain a slash are refused; stars need no
    // colours when their density is 0. Art is checked frame by frame, so an unknown cloud sprite
    // with no frames passes, and with wisp, puff-2 and puff-3 the reason names puff-2, the first
    // one the library lacks.
    for (auto const& c : std::vector<Case> {
             { "pixelScale 1", [](Json& j) { j["pixelScale"] = 1; }, "" },
             { "pixelScale 0.99", [](Json& j) { j["pixelScale"] = 0.99; }, "pixelScale must be at least 1" },
             { "pixelScale before sparkle", [](Json& j) { j["pixelScale"] = 0.5; j["stars"]["sparkle"] = { { "sprite", "x" }, { "frame", "y" } }; }, "pixelScale must be at least 1" },
             { "null picture", [](Json& j) { j["picture"] = nullptr; }, "" },
             { "empty picture", [](Json& j) { j["picture"] = ""; }, "picture must be a plain file name" },
             { "hidden picture", [](Json& j) { j["picture"] = ".night.png"; }, "picture must be a plain file name" },
             { "picture in a folder", [](Json& j) { j["picture"] = "a/b.png"; }, "picture must be a plain file name" },
             { "picture with two dots", [](Json& j) { j["picture"] = "a..b.png"; }, "" },
             { "picture before sky", [](Json& j) { j["picture"] = "/x"; j["sky"]["steps"] = 0; }, "picture must be a plain file name" },
             { "one colour one step", [](Json& j) { j["sky"] = { { "gradient", { "#000000" } }, { "steps", 1 } }; }, "" },
             { "no gradient", [](Json& j) { j["sky"]["gradient"] = Json::array(); }, "the sky needs a gradient and at least one step" },
             { "no steps", [](Json& j) { j["sky"]["steps"] = 0; }, "the sky needs a gradient and at least one step" },
             { "density 1", [](Json& j) { j["stars"]["density"] = 1; }, "" },
             { "density above 1", [](Json& j) { j["stars"]["density"] = 1.0001; }, "star density and twinkleFraction must be between 0 and 1" },
             { "negative twinkle", [](Json& j) { j["stars"]["twinkleFraction"] = -0.1; }, "star density and twinkleFraction must be between 0 and 1" },
             { "no stars at all", [](Json& j) { j["stars"]["density"] = 0; j["stars"]["twinkleFraction"] = 0; j["stars"]["colors"] = Json::array(); }, "" },
             { "sparkle frame missing", [](Json& j) { j["stars"]["sparkle"] = { { "sprite", "sparkle" }, { "frame", "big" } }; }, "stars.sparkle uses missing art sparkle/big" },
             { "sparkle present", [](Json& j) { j["stars"]["sparkle"] = { { "sprite", "sparkle" }, { "frame", "sparkle" } }; }, "" },
             { "clouds equal band, no clouds", clouds, "" },
             { "clouds zero seconds", [&](Json& j) { clouds(j); j["clouds"]["secondsToCross"] = 0; }, "clouds need a positive secondsToCross and minY <= maxY" },
             { "clouds negative count", [&](Json& j) { clouds(j); j["clouds"]["count"] = -1; }, "clouds need a positive secondsToCross and minY <= maxY" },
             { "clouds upside down", [&](Json& j) { clouds(j); j["clouds"]["maxY"] = 0.1; }, "clouds need a positive secondsToCross and minY <= maxY" },
             { "clouds unknown sprite no frames", [&](Json& j) { clouds(j); j["clouds"]["sprite"] = "fog"; j["clouds"]["frames"] = Json::array(); }, "" },
             { "first missing cloud frame", [&](Json& j) { clouds(j); j["clouds"]["frames"] = { "wisp", "puff-2", "puff-3" }; }, missingClouds + "puff-2" },
             { "equal intervals", [](Json& j) { j["shootingStars"] = { { "minInterval", 20 }, { "maxInterval", 20 }, { "color", "#FFFFFF" } }; }, "" },
             { "zero interval", [](Json& j) { j["shootingStars"] = { { "minInterval", 0 }, { "maxInterval", 20 }, { "color", "#FFFFFF" } }; }, "shooting star intervals must be positive and minInterval <= maxInterval" },
             { "intervals reversed", [](Json& j) { j["shootingStars"] = { { "minInterval", 30 }, { "maxInterval", 20 }, { "color", "#FFFFFF" } }; }, "shooting star intervals must be positive and minInterval <= maxInterval" },
             { "scene rules before elements", [](Json& j) { j["shootingStars"] = { { "minInterval", 0 }, { "maxInterval", 20 }, { "color", "#FFFFFF" } }; j["aurora"] = { { "colors", Json::array() }, { "bands", 2 }, { "top", 0.1 }, { "bottom", 0.4 }, { "opacity", 0.2 }, { "seconds", 28 } }; }, "shooting star intervals must be positive and minInterval <= maxInterval" },
         }) {
        SCOPED_TRACE(c.name);
        auto json = baseScene();
        c.change(json);
        EXPECT_EQ(validationReason(json), c.reason);
    }
}

// One reason text covers all the numeric limits of a layer, so a row shows that a value is refused
// but not which limit in the text it broke. A negative shimmer count and missing art have texts of
// their own.
TEST(PixelArtScene, ElementValidationReasons)
{
    std::string const aurora = "aurora needs colours, 1 to 8 bands, top above bottom, positive seconds and an opacity from 0 to 1";
    std::string const water = "water needs its bottom below its top and minX below maxX within 0 and 1";
    std::string const glow = "a glow needs a radius from 0 to 200 and a positive flicker";
    std::string const beam = "a beam needs a length and seconds";
    std::string const smoke = "smoke needs 0 to 12 puffs and seconds";
    std::string const drifters = "drifters need frames, a positive secondsToCross and fps, minLane <= maxLane and a scale of 1 to 8";
    std::string const rays = "light rays need widths of at least 1 with min <= max and a positive length";

    // Lays the changes over a valid aurora. Update replaces keys that are already there, so
    // passing 9 for bands alters bands alone and the other values stay good.
    auto setAurora = [](Json& j, Json changes) {
        j["aurora"] = { { "colors", { "#3DFFA8" } }, { "bands", 2 }, { "top", 0.12 }, { "bottom", 0.45 }, { "opacity", 0.22 }, { "seconds", 28 } };
        if (changes.is_object())
            j["aurora"].update(changes);
    };
    // Only top is set, so rows also test how missing keys behave. Without a bottom, a top of 0.9
    // passes and 1 does not. Without maxX, a minX of 0.5 passes; without minX, a maxX of 0 is
    // refused, since the right edge must lie beyond the left one.
    auto setWater = [](Json& j, Json changes) {
        j["water"] = { { "top", 0.6 } };
        // The guard lets a row pass {} for no changes, which need not arrive as an object, while
        // update has to be given one.
        if (changes.is_object())
            j["water"].update(changes);
    };
    auto prop = [](Json effects) {
        Json p = { { "x", 0.5 }, { "y", 0.5 } };
        if (effects.is_object())
            p.update(effects);
        return p;
    };
    Json const goodGlow = { { "color", "#FFC86A38" }, { "radius", 9 }, { "flicker", 2.2 } };
    // Holds the largest allowed number of puffs, 12, so 13 is the first value refused. The
    // negative rise shows that rise may go below 0.
    Json const goodSmoke = { { "color", "#C8D0E266" }, { "puffs", 12 }, { "rise", -3 }, { "seconds", 9 } };
    // Leaves the widths out, and the rows reveal the defaults. A lone minWidth of 12 passes and 13
    // does not, yet 13 passes with a maxWidth of 20; as widths are whole numbers, a missing
    // maxWidth acts as 12. In the same way a lone maxWidth of 3 is refused, which puts the missing
    // minWidth above 3.
    auto setRays = [](Json& j, Json changes) {
        j["lightRays"] = { { "color", "#FFFFFF" }, { "count", 3 } };
        if (changes.is_object())
            j["lightRays"].update(changes);
    };
    // This helper has no guard, so changes must be an object with at least one key. It replaces
    // the whole list with a single drifter.
    auto withDrifter = [](Json& j, Json changes) {
        auto d = drifter(1);
        d.update(changes);
        j["drifters"] = Json::array({ d });
    };

    struct Case {
        char const* name;
        Change change;
        std::string reason;
    };
    // Order matters here too. A prop with both a glow radius of 0 and 13 puffs gives the glow's
    // reason, and a drifter count of −1 with the unknown sprite owls gives the numeric reason, not
    // the missing art. Unlike clouds, drifters need frames even when their count is 0, and
    // swaySeconds of 0 is refused although a sway of 0 is fine.
    for (auto const& c : std::vector<Case> {
             { "no elements", [](Json&) {}, "" },
             { "empty lists", [](Json& j) { j["props"] = Json::array(); j["drifters"] = Json::array(); }, "" },
             { "aurora 8 bands", [&](Json& j) { setAurora(j, { { "bands", 8 } }); }, "" },
             { "aurora 9 bands", [&](Json& j) { setAurora(j, { { "bands", 9 } }); }, aurora },
             { "aurora 0 bands", [&](Json& j) { setAurora(j, { { "bands", 0 } }); }, aurora },
             { "aurora no colours", [&](Json& j) { setAurora(j, { { "colors", Json::array() } }); }, aurora },
             { "aurora top at bottom", [&](Json& j) { setAurora(j, { { "top", 0.45 } }); }, aurora },
             { "aurora reversed", [&](Json& j) { setAurora(j, { { "top", 0.3 }, { "bottom", 0.2 } }); }, aurora },
             { "aurora opacity 0 and 1", [&](Json& j) { setAurora(j, { { "opacity", 1 } }); }, "" },
             { "aurora opacity 1.01", [&](Json& j) { setAurora(j, { { "opacity", 1.01 } }); }, aurora },
             { "aurora zero seconds", [&](Json& j) { setAurora(j, { { "seconds", 0 } }); }, aurora },
             { "aurora before light rays", [&](Json& j) { setAurora(j, { { "bands", 0 } }); setRays(j, { { "minWidth", 0 } }); }, aurora },
             { "water alone", [&](Json& j) { setWater(j, {}); }, "" },
             { "water top at bottom", [&](Json& j) { setWater(j, { { "top", 0.9 }, { "bottom", 0.9 } }); }, water },
             { "water top 0.9 without bottom", [&](Json& j) { setWater(j, { { "top", 0.9 } }); }, "" },
             { "water top 1 without bottom", [&](Json& j) { setWater(j, { { "top", 1 } }); }, water },
             { "water minX 0.5 alone", [&](Json& j) { setWater(j, { { "minX", 0.5 } }); }, "" },
             { "water edges crossed", [&](Json& j) { setWater(j, { { "minX", 0.6 }, { "maxX", 0.4 } }); }, water },
             { "water edges equal", [&](Json& j) { setWater(j, { { "minX", 0.6 }, { "maxX", 0.6 } }); }, water },
             { "water maxX 0 alone", [&](Json& j) { setWater(j, { { "maxX", 0 } }); }, water },
             { "water maxX 1.2", [&](Json& j) { setWater(j, { { "maxX", 1.2 } }); }, water },
             { "water minX -0.1", [&](Json& j) { setWater(j, { { "minX", -0.1 } }); }, water },
             { "shimmer negative", [&](Json& j) { setWater(j, { { "shimmer", { { "color", "#FFFFFF" }, { "count", -1 } } } }); }, "shimmer count must not be negative" },
             { "shimmer zero", [&](Json& j) { setWater(j, { { "shimmer", { { "color", "#FFFFFF" }, { "count", 0 } } } }); }, "" },
             { "prop without effects", [&](Json& j) { j["props"] = Json::array({ prop({}) }); }, "" },
             { "glow radius 200", [&](Json& j) { auto g = goodGlow; g["radius"] = 200; j["props"] = Json::array({ prop({ { "glow", g } }) }); }, "" },
             { "glow radius 200.5", [&](Json& j) { auto g = goodGlow; g["radius"] = 200.5; j["props"] = Json::array({ prop({ { "glow", g } }) }); }, glow },
             { "glow radius 0", [&](Json& j) { auto g = goodGlow; g["radius"] = 0; j["props"] = Json::array({ prop({ { "glow", g } }) }); }, glow },
             { "glow flicker 0", [&](Json& j) { auto g = goodGlow; g["flicker"] = 0; j["props"] = Json::array({ prop({ { "glow", g } }) }); }, glow },
             { "beam spread 0", [&](Json& j) { j["props"] = Json::array({ prop({ { "beam", { { "color", "#FFFFFF" }, { "length", 0.2 }, { "spread", 0 }, { "seconds", 5 } } } }) }); }, "" },
             { "beam after a good glow", [&](Json& j) { j["props"] = Json::array({ prop({ { "glow", goodGlow } }), prop({ { "beam", { { "color", "#FFFFFF" }, { "length", 0 }, { "spread", 0 }, { "seconds", 5 } } } }) }); }, beam },
             { "beam zero seconds", [&](Json& j) { j["props"] = Json::array({ prop({ { "beam", { { "color", "#FFFFFF" }, { "length", 0.2 }, { "spread", 0 }, { "seconds", 0 } } } }) }); }, beam },
             { "beam negative spread", [&](Json& j) { j["props"] = Json::array({ prop({ { "beam", { { "color", "#FFFFFF" }, { "length", 0.2 }, { "spread", -1 }, { "seconds", 3 } } } }) }); }, beam },
             { "glow before smoke", [&](Json& j) { auto g = goodGlow; g["radius"] = 0; auto s = goodSmoke; s["puffs"] = 13; j["props"] = Json::array({ prop({ { "smoke", s }, { "glow", g } }) }); }, glow },
             { "smoke 12 puffs", [&](Json& j) { j["props"] = Json::array({ prop({ { "smoke", goodSmoke } }) }); }, "" },
             { "smoke 13 puffs", [&](Json& j) { auto s = goodSmoke; s["puffs"] = 13; j["props"] = Json::array({ prop({ { "smoke", s } }) }); }, smoke },
             { "smoke -1 puffs", [&](Json& j) { auto s = goodSmoke; s["puffs"] = -1; j["props"] = Json::array({ prop({ { "smoke", s } }) }); }, smoke },
             { "smoke zero seconds", [&](Json& j) { auto s = goodSmoke; s["seconds"] = 0; j["props"] = Json::array({ prop({ { "smoke", s } }) }); }, smoke },
             { "drifters count 0", [&](Json& j) { withDrifter(j, { { "count", 0 } }); }, "" },
             { "drifters no frames", [&](Json& j) { withDrifter(j, { { "count", 0 }, { "frames", Json::array() } }); }, drifters },
             { "drifters scale 8", [&](Json& j) { withDrifter(j, { { "scale", 8 } }); }, "" },
             { "drifters scale 9", [&](Json& j) { withDrifter(j, { { "scale", 9 } }); }, drifters },
             { "drifters scale 0", [&](Json& j) { withDrifter(j, { { "scale", 0 } }); }, drifters },
             { "drifters fps 0", [&](Json& j) { withDrifter(j, { { "fps", 0 } }); }, drifters },
             { "drifters swaySeconds 0", [&](Json& j) { withDrifter(j, { { "swaySeconds", 0 } }); }, drifters },
             { "drifters sway 0", [&](Json& j) { withDrifter(j, { { "sway", 0 } }); }, "" },
             { "drifters equal lanes", [&](Json& j) { withDrifter(j, { { "maxLane", 0.1 } }); }, "" },
             { "drifters lanes reversed", [&](Json& j) { withDrifter(j, { { "maxLane", 0.05 } }); }, drifters },
             { "drifters missing frame", [&](Json& j) { withDrifter(j, { { "frames", { "flock-1", "flock-2" } } }); }, "drifters uses missing art birds/flock-2" },
             { "drifters first missing frame", [&](Json& j) { withDrifter(j, { { "sprite", "owls" }, { "frames", { "flock-1", "flock-2" } } }); }, "drifters uses missing art owls/flock-1" },
             { "drifters numbers before art", [&](Json& j) { withDrifter(j, { { "sprite", "owls" }, { "count", -1 } }); }, drifters },
             { "rays alone", [&](Json& j) { setRays(j, {}); }, "" },
             { "rays count 0", [&](Json& j) { setRays(j, { { "count", 0 } }); }, "" },
             { "rays count -1", [&](Json& j) { setRays(j, { { "count", -1 } }); }, rays },
             { "rays minWidth 0", [&](Json& j) { setRays(j, { { "minWidth", 0 } }); }, rays },
             { "rays minWidth 12", [&](Json& j) { setRays(j, { { "minWidth", 12 } }); }, "" },
             { "rays minWidth 13", [&](Json& j) { setRays(j, { { "minWidth", 13 } }); }, rays },
             { "rays minWidth 13 maxWidth 20", [&](Json& j) { setRays(j, { { "minWidth", 13 }, { "maxWidth", 20 } }); }, "" },
             { "rays maxWidth 3", [&](Json& j) { setRays(j, { { "maxWidth", 3 } }); }, rays },
             { "rays equal widths", [&](Json& j) { setRays(j, { { "minWidth", 5 }, { "maxWidth", 5 } }); }, "" },
             { "rays length 0", [&](Json& j) { setRays(j, { { "length", 0 } }); }, rays },
         }) {
        SCOPED_TRACE(c.name);
        auto json = baseScene();
        c.change(json);
        EXPECT_EQ(validationReason(json), c.reason);
    }
}

TEST(PixelArtScene, AnimatedLayerBudget)
{
    // 8 bands + 30 glints + 12 smokes of 12 puffs + 58 rays = 240.
    auto json = baseScene();
    json["aurora"] = { { "colors", { "#3DFFA8" } }, { "bands", 8 }, { "top", 0.1 }, { "bottom", 0.4 }, { "opacity", 0.2 }, { "seconds", 28 } };
    json["water"] = { { "top", 0.6 }, { "shimmer", { { "color", "#FFFFFF" }, { "count", 30 } } } };
    json["props"] = Json::array();
    // These glows have no flicker and must cost nothing, since the sum reaches 240 without them.
    // The base scene's sky and stars add nothing either.
    for (int i = 0; i < 12; ++i)
        json["props"].push_back({ { "x", 0 }, { "y", 0 }, { "glow", { { "color", "#FFFFFF" }, { "radius", 3 } } }, { "smoke", { { "color", "#FFFFFF" }, { "puffs", 12 }, { "rise", 3 }, { "seconds", 4 } } } });
    json["lightRays"] = { { "color", "#FFFFFF" }, { "count", 58 } };
    EXPECT_EQ(validationReason(json), "");

    // One more ray gives 241, the first total to be refused; exactly 240 still passes.
    json["lightRays"]["count"] = 59;
    EXPECT_EQ(validationReason(json), "uses 241 animated layers; keep it under 240");

    // Back to 58 rays, so the extra layer can come from nothing but the flicker: 240 + 1 = 241.
    json["lightRays"]["count"] = 58;
    json["props"][0]["glow"]["flicker"] = 3;
    EXPECT_EQ(validationReason(json), "uses 241 animated layers; keep it under 240") << "a flickering glow costs one layer";

    auto huge = baseScene();
    // Two drifters are needed because one count alone already fills a signed 64-bit integer and
    // the second pushes the sum past it. The total has to stop at the largest value, 2^63 − 1. If
    // it wrapped round, the sum would be −2, which is under the limit, and the scene would pass.
    huge["drifters"] = Json::array({ drifter(1), drifter(1) });
    huge["drifters"][0]["count"] = std::numeric_limits<std::int64_t>::max();
    huge["drifters"][1]["count"] = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(validationReason(huge), "uses 9223372036854775807 animated layers; keep it under 240");
}

// Being live depends on which layers are present, not on how much they draw: drifters, smoke and
// light rays make a scene live even with a count of 0. An empty drifters list does not, and
// neither do clouds, shooting stars or glows.
TEST(PixelArtScene, IsLive)
{
    struct Case {
        char const* name;
        Change change;
        bool live;
    };
    auto clouds = [](Json& j) {
        j["clouds"] = { { "sprite", "clouds" }, { "frames", { "wisp" } }, { "count", 2 }, { "secondsToCross", 520 }, { "opacity", 0.5 }, { "minY", 0.1 }, { "maxY", 0.2 } };
        j["shootingStars"] = { { "minInterval", 20 }, { "maxInterval", 60 }, { "color", "#FFFFFF" } };
    };
    // The flicker makes this the harder case: such a glow costs an animated layer in the budget,
    // yet it must not make the scene live.
    Json const glowOnly = { { "x", 0 }, { "y", 0 }, { "glow", { { "color", "#FFFFFF" }, { "radius", 3 }, { "flicker", 2 } } } };
    // The smoke row puts a glow-only prop first, so the answer cannot come from the first prop
    // alone; one prop with smoke or a beam anywhere in the list is enough.
    for (auto const& c : std::vector<Case> {
             { "sky, stars, clouds and shooting stars", clouds, false },
             { "empty drifters", [&](Json& j) { clouds(j); j["drifters"] = Json::array(); }, false },
             { "drifters of count 0", [&](Json& j) { j["drifters"] = Json::array({ drifter(0) }); }, true },
             { "glowing props", [&](Json& j) { j["props"] = Json::array({ glowOnly, glowOnly }); }, false },
             { "a prop with smoke", [&](Json& j) { j["props"] = Json::array({ glowOnly, { { "x", 0 }, { "y", 0 }, { "smoke", { { "color", "#FFFFFF" }, { "puffs", 0 }, { "rise", 3 }, { "seconds", 4 } } } } }); }, true },
             { "a prop with a beam", [&](Json& j) { j["props"] = Json::array({ { { "x", 0 }, { "y", 0 }, { "beam", { { "color", "#FFFFFF" }, { "length", 0.1 }, { "spread", 0 }, { "seconds", 4 } } } } }); }, true },
             { "water", [](Json& j) { j["water"] = { { "top", 0.6 } }; }, true },
             { "aurora", [](Json& j) { j["aurora"] = { { "colors", { "#3DFFA8" } }, { "bands", 1 }, { "top", 0.1 }, { "bottom", 0.4 }, { "opacity", 0.2 }, { "seconds", 28 } }; }, true },
             { "light rays of count 0", [](Json& j) { j["lightRays"] = { { "color", "#FFFFFF" }, { "count", 0 } }; }, true },
         }) {
        SCOPED_TRACE(c.name);
        auto json = baseScene();
        c.change(json);
        // The flag is read straight after decoding, without validate, so it must not depend on
        // validation having run.
        EXPECT_EQ(platform::decodeJsonValue<PixelArtScene>(json).isLive(), c.live);
    }
}
