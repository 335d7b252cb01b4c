/*
 * Writes snapshot files into a fixture's bundle and reads them back. load returns the snapshot
 * together with its folder, or nothing, and the log tells an absent snapshot from an unreadable
 * one. url turns a file name into a path only when the name passes its checks and the file exists,
 * so most of the refused names are backed by real files.
 */
#include "TavrasSaver/SaverSnapshotReading.hpp"

#include "TavrasSaver/SaverFixture.hpp"
#include "TestSupport/DeepJson.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tavras;

TEST(SaverSnapshotReading, LoadsTheSnapshotAndItsFolder)
{
    test::SaverFixture fixture;
    auto const snapshot = SaverSnapshot::make(test::SaverFixture::sceneLook("mine", "cabin"), {}, true);
    fixture.writeSnapshot(snapshot);
    auto loaded = SaverSnapshotReading::load(platform::Bundle { fixture.bundle });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->snapshot, snapshot);
    EXPECT_EQ(loaded->folder, fixture.snapshotFolder);
}

TEST(SaverSnapshotReading, MissingOrBrokenSnapshotsGiveNothing)
{
    test::TemporaryFolder empty;
    EXPECT_FALSE(SaverSnapshotReading::load(platform::Bundle { empty.path() / "No.saver" })) << "no resource folder: silently nothing";

    test::SaverFixture fixture;
    // No look.json has been written yet; unlike a missing resource folder, this is logged.
    EXPECT_FALSE(SaverSnapshotReading::load(platform::Bundle { fixture.bundle }));
    EXPECT_TRUE(test::logHas("saver: no snapshot"));

    // Being valid JSON is not enough: an object without the required keys and an array in place of
    // an object are refused too.
    for (auto const* text : { "", "{}", R"({"version":1})", "[1]" }) {
        SCOPED_TRACE(text);
        fixture.writeText("look.json", text);
        EXPECT_FALSE(SaverSnapshotReading::load(platform::Bundle { fixture.bundle }));
        EXPECT_TRUE(test::logHasPrefix("saver: unreadable snapshot: "));
    }
}

TEST(SaverSnapshotReading, OffersOnlySafeNamesThatExist)
{
    test::SaverFixture fixture;
    // 97 letters and ".png" make 101 characters. The file is written, so only the length of its
    // name can rule it out.
    std::string const long101(97, 'a');
    for (auto const* name : { "a.jpg", ".hidden.png", "a..b.png", "notes.txt" })
        fixture.writeText(name, "x");
    fixture.writeText(long101 + ".png", "x");
    std::filesystem::create_directories(fixture.snapshotFolder / "sub");
    fixture.writeText("sub/x.jpg", "x");

    EXPECT_EQ(SaverSnapshotReading::url("a.jpg", fixture.snapshotFolder), fixture.snapshotFolder / "a.jpg");
    // A slash refuses a name even where the file exists, as sub/x.jpg does; missing.png is well
    // formed and fails only for want of a file.
    for (std::string const name : { ".hidden.png", "a..b.png", "notes.txt", "../Snapshot/a.jpg", "sub/x.jpg", "missing.png" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SaverSnapshotReading::url(name, fixture.snapshotFolder));
    }
    EXPECT_FALSE(SaverSnapshotReading::url(long101 + ".png", fixture.snapshotFolder));
    EXPECT_FALSE(SaverSnapshotReading::url(std::nullopt, fixture.snapshotFolder));
}

TEST(SaverSnapshotReading, DeeplyNestedSnapshotsAreUnreadableWhereverTheNestingIs)
{
    test::SaverFixture fixture;
    auto tree = platform::parseJson(platform::encodeJson(SaverSnapshot::make(test::SaverFixture::sceneLook("mine", "cabin"), {}, false)));
    struct Case {
        char const* name;
        std::string text;
    };
    auto const deep = test::nestedArrays(200000);
    auto with = [&](auto place) {
        // Each case starts from its own copy of the valid tree, so the deep part is the only thing
        // wrong with it.
        auto changed = tree;
        place(changed) = "@@";
        auto text = platform::writeJson(changed);
        // The marker and its quotes, four characters, give way to the nesting in the text itself,
        // so no Json value that deep is built here. If the marker were not found, replace would
        // throw.
        return text.replace(text.find("\"@@\""), 4, deep);
    };
    // The depth limit covers the whole document, including keys the reader does not know.
    for (auto const& c : std::initializer_list<Case> {
             { "in the look's effects", with([](platform::Json& j) -> platform::Json& { return j["look"]["effects"]; }) },
             { "as the look", with([](platform::Json& j) -> platform::Json& { return j["look"]; }) },
             { "under an unknown key", with([](platform::Json& j) -> platform::Json& { return j["later"]; }) },
         }) {
        SCOPED_TRACE(c.name);
        fixture.writeText("look.json", c.text);
        EXPECT_FALSE(SaverSnapshotReading::load(platform::Bundle { fixture.bundle }));
        EXPECT_TRUE(test::logHasPrefix("saver: unreadable snapshot: The given data nests arrays and objects more than 512 levels deep."));
    }
}
