/*
 * Checks how looks are sorted into the sections of a scene list. Each collection has a stored
 * text, used in JSON, and a separate title for display. yourScenes gathers the user's own looks
 * behind the default one, and groups divides looks by collection.
 */
#include "TavraKit/SceneCollections.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

Look look(std::string id, std::optional<SceneCollection> collection = std::nullopt)
{
    return { .id = std::move(id), .name = "L", .collection = collection };
}

std::vector<std::string> ids(std::vector<Look> const& looks)
{
    std::vector<std::string> result;
    for (auto const& l : looks)
        result.push_back(l.id);
    return result;
}

}

TEST(SceneCollections, StoredTextsAndTitles)
{
    EXPECT_EQ(platform::encodeJson(SceneCollection::seasonsAndHolidays), R"("seasonsAndHolidays")");
    EXPECT_EQ(platform::decodeJson<SceneCollection>(R"("darkAndBold")"), SceneCollection::darkAndBold);
    // Stored texts are the exact case names, so capitals matter and an unknown text fails instead
    // of becoming "no collection".
    test::expectDecodingFailure<SceneCollection>(R"("Cozy")", "No SceneCollection \"Cozy\"");
    EXPECT_EQ(title(SceneCollection::workAndFocus), "Work & Focus");
    EXPECT_EQ(title(SceneCollection::softAndPastel), "Soft & Pastel");
}

TEST(SceneCollections, YourScenes)
{
    std::vector<Look> const builtIn { look("builtin.a"), look("builtin.mac-default"), look("builtin.b") };
    std::vector<Look> const own { look("own.2"), look("builtin.copied") };
    // Only the default look is taken from the built-in list, and it goes first. The own looks all
    // follow in their order, even one whose id starts with "builtin.", because the list it came
    // from decides and not the id.
    EXPECT_EQ(ids(SceneCollections::yourScenes(builtIn, own)), (std::vector<std::string> { "builtin.mac-default", "own.2", "builtin.copied" }));
}

TEST(SceneCollections, Groups)
{
    std::vector<Look> const looks { look("c1", SceneCollection::cozy), look("none"), look("w", SceneCollection::workAndFocus),
        look("c2", SceneCollection::cozy), look("d", SceneCollection::darkAndBold) };
    // Groups do not follow first appearance: "c1" comes before "w", yet workAndFocus leads. Inside
    // a group the input order holds. The look without a collection is left out, and collections
    // without looks produce no empty group.
    auto const groups = SceneCollections::groups(looks);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].collection, SceneCollection::workAndFocus);
    EXPECT_EQ(groups[1].id(), SceneCollection::cozy);
    EXPECT_EQ(ids(groups[1].looks), (std::vector<std::string> { "c1", "c2" }));
    EXPECT_EQ(groups[2].collection, SceneCollection::darkAndBold);
}
