/*
 * Tests what happens to unsaved edits when the look is switched, how editing a built-in look
 * produces an own copy, how names for copies and renamed looks are formed, and how switched-off
 * values are remembered per look. An edit builds on the naming rules: the copy gets a free name
 * and the draft continues under the same id and name. Names are limited to 80 characters as a
 * reader sees them, including any mark or number.
 */
#include "TavraKit/LookSwitch.hpp"
#include "TavraKit/OffMemory.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using namespace tavras::LookSwitch;

namespace {

std::string const cabin = "Snowed-In Cabin";

Look builtInCabin()
{
    return Look { .id = "builtin.snowed-in-cabin", .name = cabin, .effects = { { EffectKind::snow, 0.5 } }, .collection = SceneCollection::cozy };
}

// Builds the ending expected on copy names: no number for the first copy, then 2, 3 and so on.
std::string mark(int n)
{
    return n == 1 ? " (mine)" : " (mine " + std::to_string(n) + ")";
}

}

TEST(LookSwitch, Plans)
{
    // The first argument says whether there are edits, the second whether the look is built in.
    // Without edits the second makes no difference.
    EXPECT_EQ(plan(false, true), (Plan { PendingEdits::nothing, true }));
    EXPECT_EQ(plan(false, false), (Plan { PendingEdits::nothing, true }));
    EXPECT_EQ(plan(true, true), (Plan { PendingEdits::saveAsCopy, true }));
    EXPECT_EQ(plan(true, false), (Plan { PendingEdits::saveToOwnLook, true }));
    EXPECT_TRUE(keepSelectsDraft("mine.1", "mine.1"));
    // Ids are compared exactly, including upper and lower case.
    EXPECT_FALSE(keepSelectsDraft("mine.1", "Mine.1"));
}

TEST(LookSwitch, EditingAnOwnLookChangesNothing)
{
    Look const own { .id = "mine.7", .name = "Blossom Lake" };
    auto draft = own;
    draft.effects = { { EffectKind::petals, 0.3 } };
    // The look's own name is in the list of taken names, but editing an own look must not rename
    // it.
    EXPECT_EQ(edit(draft, own, "new", { "Blossom Lake" }), (Edit { std::nullopt, draft }));
}

TEST(LookSwitch, EditingABuiltInLookMakesAnOwnCopy)
{
    auto const source = builtInCabin();
    auto draft = source;
    draft.effects = { { EffectKind::fog, 0.8 } };

    auto const result = edit(draft, source, "mine.42", {});
    ASSERT_TRUE(result.newCopy);
    // The new copy holds the source's content, still with snow. Only the draft carries the edited
    // fog, under the copy's id and name.
    auto expectedCopy = source;
    expectedCopy.id = "mine.42";
    expectedCopy.name = cabin + " (mine)";
    expectedCopy.collection = std::nullopt;
    expectedCopy.basedOn = "builtin.snowed-in-cabin";
    EXPECT_EQ(*result.newCopy, expectedCopy);
    auto expectedDraft = expectedCopy;
    expectedDraft.effects = draft.effects;
    EXPECT_EQ(result.draft, expectedDraft);

    auto const crowded = edit(draft, source, "mine.43", { cabin + mark(1), cabin + mark(2) });
    EXPECT_EQ(crowded.newCopy->name, cabin + mark(3));
    EXPECT_EQ(crowded.draft.name, cabin + mark(3));

    // A name typed by the user is trimmed and used without the mark; if it is taken, a plain
    // number follows it.
    draft.name = "  Quiet Pier \n";
    EXPECT_EQ(edit(draft, source, "mine.44", {}).draft.name, "Quiet Pier");
    EXPECT_EQ(edit(draft, source, "mine.44", { "Quiet Pier" }).newCopy->name, "Quiet Pier 2");
}

TEST(LookSwitch, CopyNames)
{
    std::string const hundred(100, 'x');
    // This is 80 visible characters but 81 code points, since the accent joins the letter before
    // it.
    std::string const accented = std::string(79, 'a') + "e\u0301";
    struct Case {
        char const* label;
        std::string name;
        std::set<std::string> existing;
        std::string expected;
    };
    // One mark at the end is removed before the new one is added, so a copy of a copy does not
    // pile up marks. The name is then shortened to make room: the first mark has 7 characters and
    // leaves 73 of 80, a one-digit number leaves 71 and a two-digit number 70.
    for (auto const& c : std::vector<Case> {
             { "a numbered mark goes", cabin + mark(4), {}, cabin + mark(1) },
             { "two marks, the result is the input", cabin + mark(1) + mark(1), {}, cabin + mark(1) + mark(1) },
             { "only the last of two marks goes", cabin + mark(1) + mark(2), {}, cabin + mark(1) + mark(1) },
             { "a mark without its blank stays", cabin + "(mine)", {}, cabin + "(mine) (mine)" },
             { "a mark inside the name stays", "A (mine) B", {}, "A (mine) B (mine)" },
             { "the next free number", cabin, { cabin + mark(1), cabin + mark(2) }, cabin + mark(3) },
             { "100 characters", hundred, {}, hundred.substr(0, 73) + mark(1) },
             { "100 characters, twelfth copy", hundred,
                 { hundred.substr(0, 73) + mark(1), hundred.substr(0, 71) + mark(2), hundred.substr(0, 71) + mark(3), hundred.substr(0, 71) + mark(4),
                     hundred.substr(0, 71) + mark(5), hundred.substr(0, 71) + mark(6), hundred.substr(0, 71) + mark(7), hundred.substr(0, 71) + mark(8),
                     hundred.substr(0, 71) + mark(9), hundred.substr(0, 70) + mark(10), hundred.substr(0, 70) + mark(11) },
                 hundred.substr(0, 70) + mark(12) },
             { "a combining accent is one character", accented, {}, std::string(73, 'a') + mark(1) },
             { "a mark in another script's digits goes", "A (mine \u0663\u0660)", {}, "A" + mark(1) },
             { "a mark with a letter among its digits stays", "A (mine 1x)", {}, "A (mine 1x)" + mark(1) },
             // A regular expression's matcher gives up on a million digits.
             { "a mark of a million digits goes", "A (mine " + std::string(1'000'000, '1') + ")", {}, "A" + mark(1) },
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(copyName(c.name, c.existing), c.expected);
    }
}

TEST(LookSwitch, EditedNamesAndRenaming)
{
    // A blank or unchanged name falls back to the original name with a mark, whereas a name that
    // differs is kept as typed.
    EXPECT_EQ(copyName("   ", cabin, {}), cabin + mark(1));
    EXPECT_EQ(copyName(cabin, cabin, {}), cabin + mark(1));
    // The original name is compared as given, untrimmed.
    EXPECT_EQ(copyName(cabin, cabin + " ", {}), cabin);

    std::string const ninety = std::string(89, 'n') + "e\u0301";
    EXPECT_EQ(renamed(" \t\n", {}), std::nullopt);
    EXPECT_EQ(renamed(ninety, {}), std::string(80, 'n'));
    // The number takes two of the 80 characters, so 78 letters remain.
    EXPECT_EQ(renamed(ninety, { std::string(80, 'n') }), std::string(78, 'n') + " 2");
    EXPECT_EQ(renamed(" Blossom Lake ", { "Blossom Lake", "Blossom Lake 2" }), "Blossom Lake 3");
    EXPECT_EQ(renamed("blossom lake", { "Blossom Lake" }), "blossom lake");
    std::string const accented = std::string(79, 'a') + "e\u0301";
    // The cut falls after the accent, never between it and its letter.
    EXPECT_EQ(renamed(accented + "zz", {}), accented);
}

TEST(OffMemory, RecallsPerLookWithTheBaseLookAsFallback)
{
    Look const ember { .id = "builtin.ember-dunes", .name = "Ember Dunes" };
    Look const otherBuiltIn { .id = "builtin.quiet-pier", .name = "Quiet Pier", .basedOn = "builtin.ember-dunes" };
    Look const copy { .id = "mine.1", .name = "Ember Dunes (mine)", .basedOn = "builtin.ember-dunes" };
    Look const loose { .id = "mine.2", .name = "Loose" };

    OffMemory<double> memory;
    EXPECT_EQ(memory.recalled("clock", copy), std::nullopt);
    memory.remember(0.4, "clock", ember);
    EXPECT_EQ(memory.recalled("clock", ember), 0.4);
    EXPECT_EQ(memory.recalled("clock", copy), 0.4);
    // Only own looks fall back to their base: this look names ember as its base too, but its id is
    // built in.
    EXPECT_EQ(memory.recalled("clock", otherBuiltIn), std::nullopt);
    EXPECT_EQ(memory.recalled("clock", loose), std::nullopt);
    EXPECT_EQ(memory.recalled("dock", copy), std::nullopt);

    // Once the copy has a value of its own, later changes to the base no longer reach it.
    memory.remember(0.9, "clock", copy);
    EXPECT_EQ(memory.recalled("clock", copy), 0.9);
    memory.remember(0.1, "clock", ember);
    EXPECT_EQ(memory.recalled("clock", copy), 0.9);
    EXPECT_EQ(memory.recalled("clock", ember), 0.1);
}
