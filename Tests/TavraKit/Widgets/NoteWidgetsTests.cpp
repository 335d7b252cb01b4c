/*
 * Covers notes on the desktop from their text to their paper: the size a text needs, the move of
 * old sticky notes into the widget store, the reading of those notes from JSON, and the colours of
 * the paper. Adoption builds on the size rule, since an adopted note gets its size from its text.
 * The small builders below supply texts, notes and filled stores.
 */
#include "TavraKit/Widgets/DesktopWidgets.hpp"
#include "TavraKit/Widgets/NotePaper.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/Lossy.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using enum WidgetSize;

namespace {

// Puts the line break before each line but the first, so the text has exactly count lines and no
// empty one at the end.
std::string lines(int count, std::string const& line = "ab")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "\n" : "") + line;
    return text;
}

// The defaults give a note that adoption accepts, so a test names just the part it wants to spoil.
StickyNote note(std::string id, double x = 0.5, double y = 0.5)
{
    return { std::move(id), "text", x, y, std::nullopt };
}

// Fills the list directly with ids w0, w1 and so on, without passing through the limits of
// adoptStickyNotes.
DesktopWidgets storeOfCount(int count)
{
    DesktopWidgets store;
    for (int i = 0; i < count; ++i)
        store.instances.push_back(WidgetInstance::make("w" + std::to_string(i), WidgetKind::clock));
    return store;
}

}

TEST(NoteWidgets, SizeFromTheText)
{
    struct Case {
        char const* name;
        std::string text;
        WidgetSize expected;
    };
    // Up to 96 characters in six lines stay small, up to 204 are medium, and 205 are large; a
    // seventh line goes straight to large. Characters are counted as a reader sees them: "e" with
    // a combining accent is one, so 96 of those still fit the small size.
    for (auto const& c : std::vector<Case> {
             { "empty", "", small },
             { "six short lines", lines(6), small },
             { "seven short lines", lines(7), large },
             { "six empty lines", lines(6, ""), small },
             { "96 characters", std::string(96, 'a'), small },
             { "97 characters", std::string(97, 'a'), medium },
             { "204 characters", std::string(204, 'a'), medium },
             { "205 characters", std::string(205, 'a'), large },
             // Seven lines ending in CR: CR LF is one character, so one line of 21.
             { "CR LF does not split", lines(7, "ab\r"), small },
             { "96 accented characters", [] { std::string s; for (int i = 0; i < 96; ++i) s += "e\u0301"; return s; }(), small },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopWidgets::noteSize(c.text), c.expected);
    }
}

TEST(NoteWidgets, AdoptingStickyNotes)
{
    auto const long65 = std::string(65, 'i');
    DesktopWidgets store;
    store.instances.push_back(WidgetInstance::make("taken", WidgetKind::clock));
    // Dropped are an id already in the store, an x outside 0 to 1, an empty id, and an id, text or
    // display name that is too long. The edge values 1 and 0 are still accepted. Ids are compared
    // with the widgets already there, not within the batch, so both twins get in.
    store.adoptStickyNotes({
        note("taken"),
        note("far", 1.2),
        note(""),
        note(long65),
        { "long", std::string(1001, 't'), 0.5, 0.5, std::nullopt },
        { "far display", "t", 0.5, 0.5, long65 },
        { "kept", lines(7), 1, 0, "D2" },
        note("twin"),
        note("twin"),
    });
    // One clock, "kept" and the two twins. The indexing below relies on this count.
    ASSERT_EQ(store.instances.size(), 4u);
    EXPECT_EQ(store.instances[1], WidgetInstance::make("kept", WidgetKind::note, large, WidgetDesign::paper, std::nullopt, std::nullopt, lines(7),
                                      WidgetPlace::desktop(WidgetSpot::make("D2", 1, 0))));
    EXPECT_EQ(store.instances[2].id(), "twin");
    EXPECT_EQ(store.instances[3].id(), "twin");
    // The next reading keeps the first of two equal ids.
    EXPECT_EQ(platform::decodeJson<DesktopWidgets>(platform::encodeJson(store)).instances.size(), 3u);

    std::vector<StickyNote> forty;
    for (int i = 0; i < 40; ++i)
        forty.push_back(note("n" + std::to_string(i)));
    DesktopWidgets empty;
    empty.adoptStickyNotes(forty);
    // One call adopts at most 30 notes.
    EXPECT_EQ(empty.instances.size(), 30u);

    auto sixty = storeOfCount(60);
    // Just 30 notes are passed, so the limit per call plays no part; the store's own limit of 70
    // leaves room for the first ten, n0 to n9.
    sixty.adoptStickyNotes(std::vector<StickyNote>(forty.begin(), forty.begin() + 30));
    ASSERT_EQ(sixty.instances.size(), 70u);
    EXPECT_EQ(sixty.instances[59].id(), "w59");
    EXPECT_EQ(sixty.instances[60].id(), "n0");
    EXPECT_EQ(sixty.instances[69].id(), "n9");

    auto seventy = storeOfCount(70);
    seventy.adoptStickyNotes(forty);
    EXPECT_EQ(seventy.instances.size(), 70u);
}

TEST(NoteWidgets, ReadingStickyNotes)
{
    // A bad entry is lost alone: "b" has a string for x and "c" has no x, yet the notes around
    // them survive. Empty text is allowed, and a missing display reads as no value.
    auto const notes = presentValues(platform::decodeJson<std::vector<Lossy<StickyNote>>>(
        R"([{"id":"a","text":"t","x":0.1,"y":0.2,"display":"D"},{"id":"b","text":"t","x":"0.1","y":0.2},{"id":"c","text":"t","y":0.2},{"id":"d","text":"","x":0,"y":1}])"));
    EXPECT_EQ(notes, (std::vector<StickyNote> { { "a", "t", 0.1, 0.2, "D" }, { "d", "", 0, 1, std::nullopt } }));
}

TEST(NoteWidgets, PaperColours)
{
    RGBAColor const rose { 255, 92, 138, 255 };
    EXPECT_EQ(NotePaper::color(WidgetDesign::plain, false, rose), std::nullopt);
    EXPECT_EQ(NotePaper::band(WidgetDesign::plain, true, rose), std::nullopt);
    // The light paper agrees with one fifth tint and four fifths white: 92 * 0.2 + 255 * 0.8 =
    // 222.4, so 222.
    EXPECT_EQ(NotePaper::color(WidgetDesign::paper, false, rose), (RGBAColor { 255, 222, 232, 255 }));
    EXPECT_EQ(NotePaper::band(WidgetDesign::paper, false, rose), (RGBAColor { 255, 131, 166, 255 }));
    EXPECT_EQ(NotePaper::color(WidgetDesign::paper, true, rose), (RGBAColor { 89, 45, 64, 255 }));
    EXPECT_EQ(NotePaper::band(WidgetDesign::paper, true, rose), (RGBAColor { 197, 76, 112, 255 }));
    // Alpha mixes like the other channels.
    EXPECT_EQ(NotePaper::color(WidgetDesign::paper, false, { 0, 0, 0, 0 }), (RGBAColor { 204, 204, 204, 204 }));
}
