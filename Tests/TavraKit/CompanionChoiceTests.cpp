/*
 * Covers the life of a companion choice: validating it, swapping out a removed companion, working
 * out name and movement when another is picked, and converting to and from JSON. The functions
 * under test return new values or a problem text, so the tests share no state. The expected texts
 * and JSON are compared exactly, which makes wording, key order and number format part of what is
 * checked here.
 */
#include "TavraKit/CompanionChoice.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;

namespace {

// The id is always "mochi", so tests built on this helper vary just the name and movement.
CompanionChoice choice(std::string name, CompanionMovement movement = {})
{
    return CompanionChoice::builtIn("mochi", std::move(name), std::move(movement));
}

}

TEST(CompanionChoice, Problems)
{
    // One character too long for a display id, judging by the rejection below.
    std::string const longDisplay(65, 'd');
    // Comparisons with NaN are false, so a check written as "below the minimum or above the
    // maximum" would let it through. The NaN rows demand that spot and speed both reject it.
    double const nan = std::nan("");
    struct Case {
        char const* name;
        CompanionChoice choice;
        std::optional<std::set<std::string>> petIDs;
        std::optional<std::string> problem;
    };
    // The length is counted in characters, not bytes: forty cat emoji take 160 bytes in UTF-8 and
    // still pass.
    std::string const nameProblem = "companion name must be 1\u201340 characters";
    // Where a choice has two faults, the order of checks decides which is reported: the name comes
    // before the speed, and the display id before the position. The bounds are inclusive, so 0 and
    // 1 are valid positions and 0.25 and 3 valid speeds. Passing nullopt for the pet ids skips the
    // unknown companion check.
    for (auto const& c : std::vector<Case> {
             { "forty characters", choice(std::string(40, 'n')), std::nullopt, std::nullopt },
             { "forty emoji", choice([] { std::string s; for (int i = 0; i < 40; ++i) s += "🐈"; return s; }()), std::nullopt, std::nullopt },
             { "forty-one characters", choice(std::string(41, 'n')), std::nullopt, nameProblem },
             { "empty name", choice(""), std::nullopt, nameProblem },
             { "too long before bad speed", choice(std::string(41, 'n'), { 9 }), std::nullopt, nameProblem },
             { "edge spot", choice("M", { 1, CompanionSpot { "", 1.0, 0.0 } }), std::nullopt, std::nullopt },
             { "spot off", choice("M", { 1, CompanionSpot { std::nullopt, 1.0001, 0.5 } }), std::nullopt, "companion spot is off its display" },
             { "NaN spot", choice("M", { 1, CompanionSpot { std::nullopt, nan, 0.5 } }), std::nullopt, "companion spot is off its display" },
             { "long display first", choice("M", { 1, CompanionSpot { longDisplay, 5, 5 } }), std::nullopt, "has an invalid display id" },
             { "slowest", choice("M", { 0.25 }), std::nullopt, std::nullopt },
             { "fastest", choice("M", { 3 }), std::nullopt, std::nullopt },
             { "too slow", choice("M", { 0.2 }), std::nullopt, "companion speed is out of range" },
             { "NaN speed", choice("M", { nan }), std::nullopt, "companion speed is out of range" },
             { "unknown pet", choice("M"), std::set<std::string> { "boo" }, "uses an unknown companion" },
             { "known pet", choice("M"), std::set<std::string> { "mochi" }, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.choice.problem(c.petIDs), c.problem);
    }
}

TEST(CompanionChoice, ReplacingRemovedCompanions)
{
    CompanionMovement const fast { 2 };
    // The name changes only when it is exactly the removed companion's own name. "Ghost" and even
    // lowercase "boo" count as the person's choice and stay, and the movement is carried over.
    EXPECT_EQ(CompanionChoice::builtIn("boo", "Boo", fast).replacingRemovedCompanion(), CompanionChoice::builtIn("mochi", "Mochi", fast));
    EXPECT_EQ(CompanionChoice::builtIn("boo", "Ghost", {}).replacingRemovedCompanion(), CompanionChoice::builtIn("mochi", "Ghost", {}));
    EXPECT_EQ(CompanionChoice::builtIn("boo", "boo", {}).replacingRemovedCompanion(), CompanionChoice::builtIn("mochi", "boo", {}));
    EXPECT_EQ(CompanionChoice::builtIn("ember", "Ember", {}).replacingRemovedCompanion().name, "Mochi");
    EXPECT_EQ(choice("Mochi").replacingRemovedCompanion(), choice("Mochi"));
    EXPECT_EQ(CompanionChoice::removedCompanions().size(), 24u);
}

TEST(CompanionChoice, NamesAndMovementWhenPicking)
{
    EXPECT_EQ(CompanionChoice::nameTyped("  \n ", "Old"), "Old");
    // Trimming happens before the cut to forty. Cutting first would spend two of the forty
    // characters on the leading spaces and leave 38 letters.
    EXPECT_EQ(CompanionChoice::nameTyped("  " + std::string(50, 'q') + " \n", "Old"), std::string(40, 'q'));
    EXPECT_EQ(CompanionChoice::nameTyped(" Bun ", "Old"), "Bun");

    auto const current = CompanionChoice::builtIn("mochi", "Mine", { 1.5, CompanionSpot { "d1", 0.2, 0.3 } });
    // Picking the same companion again keeps the name it was given, while a different one, or no
    // current choice, brings its own name.
    EXPECT_EQ(CompanionChoice::namePicking("mochi", "Mochi", current), "Mine");
    EXPECT_EQ(CompanionChoice::namePicking("tofu", "Tofu", current), "Tofu");
    EXPECT_EQ(CompanionChoice::namePicking("tofu", "Tofu", std::nullopt), "Tofu");

    CompanionMovement const tofuOwn { 0.5 };
    // Picking the current companion again leaves its movement alone, even though a movement of its
    // own is supplied. That supplied movement wins only when the companion changes.
    EXPECT_EQ(CompanionChoice::movementPicking("mochi", tofuOwn, current, std::nullopt), current.movement);
    EXPECT_EQ(CompanionChoice::movementPicking("tofu", tofuOwn, current, std::nullopt), tofuOwn);
    // The person's own speed carries over; the old companion's own pace does not.
    EXPECT_EQ(CompanionChoice::movementPicking("tofu", std::nullopt, current, std::nullopt).speed, 1.5);
    // The current speed of 1.5 equals the old companion's own pace given last, so it does not
    // count as the person's setting and falls back to 1.0. The spot is still kept.
    auto const reset = CompanionChoice::movementPicking("tofu", std::nullopt, current, CompanionMovement { 1.5 });
    EXPECT_EQ(reset, (CompanionMovement { 1.0, current.movement.spot }));
    EXPECT_EQ(CompanionChoice::movementPicking("tofu", std::nullopt, CompanionChoice::builtIn("mochi", "M", { 2 }), std::nullopt).speed, 2);
    EXPECT_EQ(CompanionChoice::movementPicking("tofu", std::nullopt, std::nullopt, std::nullopt), CompanionMovement::standard);
}

TEST(CompanionChoice, Coding)
{
    auto const full = CompanionChoice::builtIn("mochi", "Mo", { 1.5, CompanionSpot { "d1", 0.25, 0.5 } });
    auto const text = platform::encodeJson(full);
    EXPECT_EQ(text, R"({"kind":"builtIn","builtInID":"mochi","name":"Mo","movement":{"speed":1.5,"spot":{"display":"d1","x":0.25,"y":0.5}}})");
    EXPECT_EQ(platform::decodeJson<CompanionChoice>(text), full);

    struct Case {
        char const* json;
        CompanionChoice choice;
    };
    // A missing id and name are filled in for kind "custom", and an unknown kind is ignored. A
    // stationary path with both anchors becomes a spot; with one anchor missing, or another path,
    // there is none. When a spot is present the anchors are not read, so even a wrongly typed
    // anchorX does no harm.
    for (auto const& c : std::vector<Case> {
             { R"({"builtInID":"tofu","name":"T"})", CompanionChoice::builtIn("tofu", "T", {}) },
             { R"({"kind":"custom","movement":{"speed":2}})", CompanionChoice::builtIn("mochi", "Mochi", { 2 }) },
             { R"({"kind":"other","builtInID":"tofu","name":"T"})", CompanionChoice::builtIn("tofu", "T", {}) },
             { R"({"builtInID":"tofu","name":"T","movement":{"path":"stationary","anchorX":0.3,"anchorY":0.1,"display":"d2"}})",
                 CompanionChoice::builtIn("tofu", "T", { 1, CompanionSpot { "d2", 0.3, 0.1 } }) },
             { R"({"builtInID":"tofu","name":"T","movement":{"path":"stationary","anchorX":0.3}})", CompanionChoice::builtIn("tofu", "T", {}) },
             { R"({"builtInID":"tofu","name":"T","movement":{"path":"roam","anchorX":0.3,"anchorY":0.1}})", CompanionChoice::builtIn("tofu", "T", {}) },
             { R"({"builtInID":"tofu","name":"T","movement":{"spot":{"x":0.1,"y":0.2},"path":"stationary","anchorX":"bad"}})",
                 CompanionChoice::builtIn("tofu", "T", { 1, CompanionSpot { std::nullopt, 0.1, 0.2 } }) },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::decodeJson<CompanionChoice>(c.json), c.choice);
    }
    // Anchors are accepted on reading but written back as a spot, so decoding and encoding again
    // converts the data.
    EXPECT_EQ(platform::encodeJson(platform::decodeJson<CompanionMovement>(R"({"path":"stationary","anchorX":0.3,"anchorY":0.1,"display":"d"})")),
        R"({"speed":1,"spot":{"display":"d","x":0.3,"y":0.1}})");

    // Absent keys may fall back to defaults, but a present key of the wrong type must throw. A
    // spot without y also throws, unlike a missing anchorY, which merely yields no spot.
    for (auto const* json : { R"({"kind":"builtIn","name":"T"})", R"({"builtInID":"t","name":5})",
             R"({"builtInID":"t","name":"T","movement":{"spot":{"x":1}}})", R"({"builtInID":"t","name":"T","movement":{"path":"stationary","anchorX":"0.3"}})",
             R"({"builtInID":"t","name":"T","movement":{"path":3}})", R"({"builtInID":"t","name":"T","movement":[]})" }) {
        SCOPED_TRACE(json);
        EXPECT_THROW(platform::decodeJson<CompanionChoice>(json), platform::DecodingError);
    }
}
