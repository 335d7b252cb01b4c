/*
 * Checks edits to a look, held as a map from top-level JSON key to new value, and the store that
 * files them by candidate id. An edit comes from comparing two looks and is applied by laying its
 * fields over a look, which must then still read as a valid one. A null value stands for a removed
 * key, so an edit can take parts away as well as change them. The look's id stays out of it: it is
 * neither recorded nor overwritten.
 */
#include "TavraKit/BuiltIn/SceneCandidateEdit.hpp"
#include "TavraKit/BuiltIn/SceneCandidateEditStore.hpp"

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "TavraKit/Look.hpp"
#include "TestSupport/DeepJson.hpp"
#include "TestSupport/KillWhileWriting.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

using namespace tavras;
namespace fs = std::filesystem;

namespace {

// Fills in the optional companion and clock so that tests have something to remove or alter.
Look sample()
{
    Look look;
    look.id = "candidate.harbour";
    look.name = "Harbour";
    look.backdrop = Backdrop::scene("harbour-dusk");
    look.effects = { { EffectKind::snow, 0.5 } };
    look.companion = CompanionChoice::builtIn("mochi", "Mochi", {});
    look.clock = DesktopClock {};
    return look;
}

JSONValue json(std::string_view text)
{
    return platform::decodeJson<JSONValue>(text);
}

}

TEST(JSONValue, ReadsEachKindOfValue)
{
    EXPECT_EQ(json("1"), (JSONValue { 1.0 }));
    // Numbers are held as doubles, so the spelling in the text does not matter.
    EXPECT_EQ(json("1.0"), json("1"));
    EXPECT_EQ(json("true"), (JSONValue { true }));
    // Numbers and booleans must stay distinct, or an edit could turn one into the other when it is
    // written back.
    EXPECT_NE(json("1"), json("true"));
    EXPECT_EQ(json(R"("1")"), (JSONValue { std::string("1") }));
    EXPECT_EQ(json("null"), JSONValue {});
    // Key order in an object is ignored, whereas order in an array counts, as the next line shows.
    EXPECT_EQ(json(R"({"b":[1,null,"x"],"a":{}})"), json(R"({"a":{},"b":[1.0,null,"x"]})"));
    EXPECT_NE(json("[1,2]"), json("[2,1]"));

    auto const text = R"({"a":[true,false,null,0.25,"a/b"],"b":{"c":-3}})";
    // This encoder escapes the slash, unlike the store's files, and writes the whole number -3
    // without a decimal part although it is held as a double.
    EXPECT_EQ(platform::encodeJson(json(text)), R"({"a":[true,false,null,0.25,"a\/b"],"b":{"c":-3}})");
}

TEST(SceneCandidateEdit, RecordsOnlyChangedTopLevelKeys)
{
    auto const base = sample();
    EXPECT_TRUE(SceneCandidateEdit::between(base, base).isEmpty());

    auto renumbered = base;
    renumbered.id = "candidate.other";
    EXPECT_TRUE(SceneCandidateEdit::between(base, renumbered).isEmpty());

    auto renamed = base;
    renamed.name = "Harbour at Dusk";
    auto const rename = SceneCandidateEdit::between(base, renamed);
    EXPECT_EQ(rename.fields, (std::map<std::string, JSONValue> { { "name", JSONValue { std::string("Harbour at Dusk") } } }));
    EXPECT_EQ(rename.applied(base), renamed);

    auto alone = base;
    alone.companion.reset();
    auto const removal = SceneCandidateEdit::between(base, alone);
    // Removal has to be recorded as null, because a key missing from the edit means unchanged.
    EXPECT_EQ(removal.fields, (std::map<std::string, JSONValue> { { "companion", JSONValue {} } }));
    EXPECT_EQ(removal.applied(base), alone);

    auto bigger = base;
    bigger.clock->size = 1.5;
    auto const clock = SceneCandidateEdit::between(base, bigger);
    ASSERT_EQ(clock.fields.size(), 1u);
    // Only the size differs, but the edit holds the whole clock, since keys below the top level
    // are not compared singly. Applying it therefore replaces the other clock settings too.
    EXPECT_EQ(clock.fields.at("clock"), JSONValue::of(*bigger.clock));
    EXPECT_EQ(clock.applied(base), bigger);
}

TEST(SceneCandidateEdit, ApplyingKeepsTheIdAndFailsOnUnreadableLooks)
{
    auto const base = sample();
    // An edit that carries an id is not refused: the id is passed over and the other fields still
    // take effect.
    SceneCandidateEdit const id { { { "id", JSONValue { std::string("hijacked") } }, { "name", JSONValue { std::string("New") } } } };
    auto const applied = id.applied(base);
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->id, base.id);
    EXPECT_EQ(applied->name, "New");

    // A number is no backdrop, and a null removes the name, which a look must have. Both give no
    // look at all instead of one that is half edited.
    SceneCandidateEdit const broken { { { "backdrop", JSONValue { 3.0 } } } };
    EXPECT_EQ(broken.applied(base), std::nullopt);
    SceneCandidateEdit const nameless { { { "name", JSONValue {} } } };
    EXPECT_EQ(nameless.applied(base), std::nullopt);
}

TEST(SceneCandidateEdit, UnencodableLooksThrow)
{
    auto const base = sample();
    auto odd = base;
    // JSON has no infinity, so this look cannot be encoded. Comparing throws, while applying
    // returns nothing, even for an edit without fields, because the look still has to pass through
    // JSON.
    odd.effects = { { EffectKind::snow, std::numeric_limits<double>::infinity() } };
    EXPECT_THROW(SceneCandidateEdit::between(base, odd), platform::EncodingError);
    EXPECT_EQ(SceneCandidateEdit {}.applied(odd), std::nullopt);
}

namespace {

struct SceneCandidateEditStoreTest : ::testing::Test {
    // The path is built from the folder and the store from the path, so this order of members must
    // stay.
    test::TemporaryFolder folder;
    fs::path url = folder.path() / "review" / "candidate-scene-edits.json";
    SceneCandidateEditStore store { url };
};

}

TEST_F(SceneCandidateEditStoreTest, SavesNonEmptyEditsSortedWithPlainSlashes)
{
    EXPECT_TRUE(store.load().empty());
    EXPECT_EQ(SceneCandidateEditStore::defaultURL().filename(), "candidate-scene-edits.json");

    std::map<std::string, SceneCandidateEdit> const edits {
        { "scene/candidate.harbour", { { { "name", JSONValue { std::string("A/B") } }, { "companion", JSONValue {} } } } },
        { "scene/empty", {} },
    };
    store.save(edits);
    EXPECT_EQ(platform::readFile(url), R"({
  "scene/candidate.harbour" : {
    "companion" : null,
    "name" : "A/B"
  }
})");
    // The map sorts "scene/candidate.harbour" before "scene/empty", so begin() is the edit that
    // has fields, the one expected back.
    EXPECT_EQ(store.load(), (std::map<std::string, SceneCandidateEdit> { *edits.begin() }));

    store.save({ { "scene/empty", {} } });
    EXPECT_EQ(platform::parseJson(*platform::readFile(url)), platform::Json::object());
}

TEST_F(SceneCandidateEditStoreTest, DamagedOrEmptyEditsLoadAsNothing)
{
    struct Case {
        char const* name;
        char const* text;
    };
    // In the third case "x" is a good edit, but the number under "y" makes the whole file read as
    // nothing. An edit without fields is dropped on loading, just as on saving.
    Case const cases[] = {
        { "an edit without fields", R"({"x":{}})" },
        { "not an object", "[]" },
        { "an edit that is no object", R"({"x":{"name":"A"},"y":3})" },
        { "not JSON", "{\"x\":" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        platform::writeAtomically(url, c.text);
        EXPECT_TRUE(store.load().empty());
    }
    SCOPED_TRACE("a field nested 200000 levels deep");
    // An edit's field may hold any JSON value, so arrays inside arrays are not wrong by type; it
    // is the depth that must make the read fail without a crash.
    platform::writeAtomically(url, R"({"x":{"effects":)" + test::nestedArrays(200000) + "}}");
    EXPECT_TRUE(store.load().empty());
}

TEST_F(SceneCandidateEditStoreTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    // Names carry the version and a number, so a file mixed from two writes would equal neither
    // version.
    auto edits = [](std::string const& name) {
        std::map<std::string, SceneCandidateEdit> result;
        for (int i = 0; i < 300; ++i)
            result["scene/candidate." + std::to_string(i)] = { { { "name", JSONValue { name + std::to_string(i) } } } };
        return result;
    };
    auto const before = edits("Before ");
    auto const after = edits("After ");
    store.save(after);
    auto const afterText = platform::readFile(url);
    store.save(before);
    auto const beforeText = platform::readFile(url);
    test::killWhileWriting(
        150, [&](std::uint64_t n) { store.save(n % 2 == 0 ? after : before); },
        [&] {
            auto const text = platform::readFile(url);
            ASSERT_TRUE(text) << "the file is gone";
            EXPECT_TRUE(text == beforeText || text == afterText) << *text;
            auto const loaded = store.load();
            EXPECT_TRUE(loaded == before || loaded == after);
        });
}

TEST_F(SceneCandidateEditStoreTest, FailedSaveThrowsAndKeepsWhatIsThere)
{
    // The file sits where the store needs a folder, so the save must throw and leave its content
    // alone.
    platform::writeAtomically(folder.path() / "file", "kept");
    SceneCandidateEditStore const blocked { folder.path() / "file" / "candidate-scene-edits.json" };
    EXPECT_THROW(blocked.save({ { "x", { { { "name", JSONValue { std::string("A") } } } } } }), std::system_error);
    EXPECT_EQ(platform::readFile(folder.path() / "file"), "kept");
}
