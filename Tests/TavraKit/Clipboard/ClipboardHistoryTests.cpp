#include "TavraKit/Clipboard/ClipboardHistory.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Ids = std::vector<std::string>;

namespace {

ClipboardEntry entry(std::string id, double at, bool pinned = false, std::string text = "", ClipboardKind kind = ClipboardKind::text, std::int64_t bytes = 10)
{
    return { id, kind, std::move(text), "fp-" + id, { at }, pinned, std::nullopt, bytes, std::nullopt, std::nullopt };
}

Ids ids(std::vector<ClipboardEntry> const& entries)
{
    Ids result;
    for (auto const& e : entries)
        result.push_back(e.id);
    return result;
}

}

TEST(ClipboardHistory, SortingLookupsAndStoredForm)
{
    auto const h = ClipboardHistory::sorted({ entry("a", 1), entry("b", 3), entry("c", 2), entry("d", 3) });
    EXPECT_EQ(ids(h.entries), (Ids { "b", "d", "c", "a" }));
    EXPECT_EQ(h.entry("c")->copiedAt.secondsSinceReferenceDate, 2);
    EXPECT_EQ(h.entry("z"), std::nullopt);
    EXPECT_EQ(h.entryWithFingerprint("fp-a")->id, "a");
    auto const json = platform::encodeJson(h);
    EXPECT_EQ(json.substr(0, 12), R"({"entries":[)");
    EXPECT_EQ(platform::decodeJson<ClipboardHistory>(json), h);
    test::expectDecodingFailure<ClipboardHistory>("{}");
    test::expectDecodingFailure<ClipboardHistory>(R"({"entries":[{"id":"x"}]})");
}

TEST(ClipboardHistory, Inserting)
{
    ClipboardHistory h { { entry("new-old", 5), entry("p1", 4, true), entry("a", 3), entry("p2", 2, true), entry("b", 1) } };
    auto copy = entry("c", 6);
    copy.fingerprint = "fp-p1";
    EXPECT_EQ(h.insert(copy, 10), (Ids { "p1" }));
    EXPECT_TRUE(h.entries[0].isPinned);
    EXPECT_EQ(ids(h.entries), (Ids { "c", "new-old", "a", "p2", "b" }));

    // The same id replaces without being returned or lending its pin.
    auto updated = entry("p2", 7);
    updated.fingerprint = "changed";
    EXPECT_EQ(h.insert(updated, 10), Ids {});
    EXPECT_FALSE(h.entries[0].isPinned);
    EXPECT_EQ(ids(h.entries), (Ids { "p2", "c", "new-old", "a", "b" }));

    ClipboardHistory limited { { entry("u5", 5), entry("P1", 4.5, true), entry("u4", 4), entry("u3", 3), entry("P2", 2.5, true), entry("u2", 2), entry("u1", 1) } };
    EXPECT_EQ(limited.insert(entry("u6", 6), 3), (Ids { "u3", "u2", "u1" }));
    EXPECT_EQ(ids(limited.entries), (Ids { "u6", "u5", "P1", "u4", "P2" }));

    ClipboardHistory none { { entry("P", 1, true) } };
    EXPECT_EQ(none.insert(entry("n", 2), 0), (Ids { "n" }));
    EXPECT_EQ(ids(none.entries), (Ids { "P" }));
    EXPECT_EQ(none.trim(-1), Ids {});
}

TEST(ClipboardHistory, TrimmingForgettingClearing)
{
    ClipboardHistory const start { { entry("a", 50, false, "", ClipboardKind::text, 10), entry("P", 40, true, "", ClipboardKind::text, 100),
        entry("b", 30, false, "", ClipboardKind::text, 10), entry("c", 20, false, "", ClipboardKind::text, 0), entry("d", 10, false, "", ClipboardKind::text, 5) } };
    struct Case {
        char const* name;
        std::int64_t budget;
        Ids removed;
    };
    for (auto const& c : std::vector<Case> {
             { "total equals the budget", 125, {} },
             { "one over", 124, { "d" } },
             { "a zero-byte entry does not help", 119, { "d", "c", "b" } },
             { "pinned alone over", 50, { "d", "c", "b", "a" } },
         }) {
        SCOPED_TRACE(c.name);
        auto h = start;
        EXPECT_EQ(h.trimToBytes(c.budget), c.removed);
        EXPECT_EQ(h.entries.size(), start.entries.size() - c.removed.size());
    }

    auto h = start;
    EXPECT_EQ(h.forget(std::nullopt, { 1000 }), Ids {});
    EXPECT_EQ(h, start);
    EXPECT_EQ(h.forget(30, { 60 }), (Ids { "c", "d" }));
    EXPECT_EQ(ids(h.entries), (Ids { "a", "P", "b" }));

    h = start;
    EXPECT_EQ(h.clear(true), (Ids { "a", "b", "c", "d" }));
    EXPECT_EQ(ids(h.entries), (Ids { "P" }));
    EXPECT_EQ(h.clear(false), (Ids { "P" }));
    EXPECT_TRUE(h.entries.empty());
}

TEST(ClipboardHistory, BumpingPinningRemoving)
{
    ClipboardHistory h { { entry("a", 30), entry("b", 20), entry("c", 10) } };
    h.bump("c", { 5 });
    EXPECT_EQ(ids(h.entries), (Ids { "c", "a", "b" }));
    EXPECT_EQ(h.entries[0].copiedAt.secondsSinceReferenceDate, 10);
    h.bump("b", { 99 });
    EXPECT_EQ(h.entries[0].copiedAt.secondsSinceReferenceDate, 99);
    auto const before = h;
    h.bump("zz", { 100 });
    h.setPinned(true, "zz");
    EXPECT_EQ(h, before);
    h.setPinned(true, "a");
    EXPECT_TRUE(h.entry("a")->isPinned);
    EXPECT_FALSE(h.remove("zz"));
    h.entries.push_back(entry("a", 1));
    EXPECT_TRUE(h.remove("a"));
    EXPECT_EQ(ids(h.entries), (Ids { "b", "c" }));
}

TEST(ClipboardHistory, Searching)
{
    auto withApp = [](ClipboardEntry e, std::string app) {
        e.sourceApp = std::move(app);
        return e;
    };
    ClipboardHistory const h { {
        entry("inside", 9, false, "a printscreenshot folder"),
        entry("image", 8, false, "", ClipboardKind::image),
        entry("start", 7, false, "screenshot of the bug"),
        entry("word", 6, false, "the screenshot here"),
        entry("pinned", 5, true, "one more screenshot"),
        entry("accent", 4, false, "Crème brûlée recipe"),
        withApp(entry("app", 3, false, "nothing"), "com.example.Notes"),
        entry("overlap", 2, false, "aab"),
    } };
    struct Case {
        char const* query;
        Ids found;
    };
    for (auto const& c : std::vector<Case> {
             { "screenshot", { "start", "pinned", "word", "inside", "image" } },
             { "", { "pinned", "inside", "image", "start", "word", "accent", "app", "overlap" } },
             { " \n\t", { "pinned", "inside", "image", "start", "word", "accent", "app", "overlap" } },
             { "creme BRULEE", { "accent" } },
             { "ｃｒｅｍｅ", { "accent" } },
             { "screenshot zebra", {} },
             { "notes", { "app" } },
             { "notes nothing", { "app" } },
             { "ab", { "overlap" } },
         }) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(ids(h.search(c.query)), c.found);
    }
}
