/*
 * Checks which companion is shown and what happens to companions and art that have gone. Resolving
 * weighs the user's pick against the scene's suggestion and reports the source along with any
 * reason the pick was blocked. Looks that name a removed companion are rewritten, and saved JSON
 * documents are searched for art files that nothing else refers to.
 */
#include "TavraKit/Look.hpp"
#include "TavraKit/RetiredCompanionArt.hpp"
#include "TavraKit/ShownCompanion.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// The known IDs handed to resolve; boo and ghost are left out on purpose so that they count as
// unknown.
std::set<std::string> const petIDs { "mochi", "scout" };

CompanionChoice choice(std::string id, std::string name, double speed, std::optional<CompanionSpot> spot)
{
    return CompanionChoice::builtIn(std::move(id), std::move(name), { speed, std::move(spot) });
}

}

TEST(ShownCompanion, Resolve)
{
    CompanionSpot const sceneSpot { "Main", 0.2, 0 };
    CompanionSpot const ownSpot { std::nullopt, 0.9, 0 };
    auto const pick = choice("scout", "Rex", 0.5, ownSpot);
    auto const unknown = choice("boo", "Boo", 1, std::nullopt);
    auto const suggestion = choice("mochi", "Mochi", 2, sceneSpot);
    auto const strangeSuggestion = choice("ghost", "Ghost", 1, std::nullopt);
    using S = ShownCompanion::Source;
    struct Case {
        char const* name;
        std::optional<CompanionChoice> pick;
        std::optional<CompanionChoice> suggestion;
        ShownCompanion shown;
    };
    for (Case c : {
             // A known pick keeps its ID, name and speed but never its own spot: 0.9 is dropped,
             // and the spot comes from the suggestion or stays empty.
             Case { "known pick alone", pick, std::nullopt, { choice("scout", "Rex", 0.5, std::nullopt), S::pick, std::nullopt } },
             Case { "known pick takes the scene's spot", pick, suggestion, { choice("scout", "Rex", 0.5, sceneSpot), S::pick, std::nullopt } },
             Case { "unknown pick", unknown, std::nullopt, { std::nullopt, S::scene, ShownCompanion::Blocked::missing } },
             Case { "unknown pick with a suggestion", unknown, suggestion, { suggestion, S::scene, ShownCompanion::Blocked::missing } },
             Case { "no pick, unchecked suggestion", std::nullopt, strangeSuggestion, { strangeSuggestion, S::scene, std::nullopt } },
             Case { "nothing", std::nullopt, std::nullopt, { std::nullopt, S::scene, std::nullopt } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownCompanion::resolve(c.pick, c.suggestion, petIDs), c.shown);
    }
}

TEST(ShownCompanion, LooksMoveOffRemovedCompanions)
{
    Look look { .id = "mine", .name = "Mine", .backdrop = Backdrop::desktop() };
    EXPECT_EQ(look.replacingRemovedCompanions(), look);
    struct Case {
        CompanionChoice before;
        CompanionChoice after;
    };
    // The ID decides, not the name: boo becomes mochi, while a scout called Boo is left alone. The
    // name changes only if it was still the removed companion's own, so Pepper survives, as do
    // speed and spot.
    for (Case c : {
             Case { choice("boo", "Boo", 0.3, CompanionSpot { "A", 0.1, 0 }), choice("mochi", "Mochi", 0.3, CompanionSpot { "A", 0.1, 0 }) },
             Case { choice("boo", "Pepper", 1, std::nullopt), choice("mochi", "Pepper", 1, std::nullopt) },
             Case { choice("scout", "Boo", 1, std::nullopt), choice("scout", "Boo", 1, std::nullopt) },
         }) {
        SCOPED_TRACE(c.before.name);
        look.companion = c.before;
        auto replaced = look.replacingRemovedCompanions();
        EXPECT_EQ(replaced.companion, c.after);
        // Putting the old companion back lets one comparison cover every other field.
        replaced.companion = c.before;
        EXPECT_EQ(replaced, look) << "nothing else changes";
    }
}

TEST(RetiredCompanionArt, UnusedFiles)
{
    // Just a.png and b.gif qualify. The others are a state that is a bare string, paths with a
    // directory part, a name with a leading dot and a .txt file; the companion's name is no
    // candidate either, although it looks like a file.
    std::string const custom = R"({"companion":{"kind":"custom","name":"sprout.png","states":{"idle":{"file":"a.png"},"walk":{"file":"b.gif"},"odd":"c.png","bad":{"file":"../x.png"},"deep":{"file":"dir/d.png"},"dot":{"file":".e.png"},"txt":{"file":"f.txt"}}}})";
    struct Case {
        char const* name;
        std::vector<std::string> documents;
        std::set<std::string> unused;
    };
    // A file is unused when a custom companion's state names it and no string value elsewhere
    // does, at any depth and in any of the documents. One use in a second document is enough to
    // keep it.
    for (Case c : {
             Case { "only the custom states name them", { custom }, { "a.png", "b.gif" } },
             Case { "a backdrop keeps its file", { custom, R"({"backdrop":{"file":"a.png"}})" }, { "b.gif" } },
             Case { "names in a list count as uses", { custom, R"(["x", ["b.gif"]])" }, { "a.png" } },
             Case { "keys are not uses", { custom, R"({"a.png":1,"b.gif":null})" }, { "a.png", "b.gif" } },
             Case { "unparseable documents count for nothing", { custom, "{\"x\":\"a.png\"", "\"b.gif\"" }, { "a.png", "b.gif" } },
             Case { "states as a list are walked like any object", { R"({"kind":"custom","states":[{"file":"a.png"}]})" }, {} },
             Case { "a kind other than custom", { R"({"kind":"Custom","states":{"idle":{"file":"a.png"}}})" }, {} },
             Case { "in two documents", { custom, R"([{"kind":"custom","states":{"sleep":{"file":"g.mov"}}}])" }, { "a.png", "b.gif", "g.mov" } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RetiredCompanionArt::unusedFiles(c.documents), c.unused);
    }
}
