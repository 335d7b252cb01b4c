/*
 * Specifies the single steps of a quick action and the action that holds them, from stored text to
 * checked value. A step is handled in two stages: decoding rejects what has no known kind or a
 * wrongly typed value, and a separate validity check judges paths, lengths and ranges. An action
 * runs its stored steps through both stages and then limits their number, so one bad step costs
 * just itself. Web links have their own normalising function, which completes typed addresses and
 * refuses some schemes.
 */
#include "TavraKit/Tools/QuickAction.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include "TestSupport/RepeatedText.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;
using test::repeated;
using Kind = QuickStep::Kind;

namespace {

// Takes a std::string because many of the documents below are put together from pieces at run
// time.
QuickAction read(std::string const& json) { return platform::decodeJson<QuickAction>(json); }

}

TEST(QuickStep, KindsTitlesAndStoredForm)
{
    auto const kinds = platform::allCases<Kind>();
    EXPECT_EQ(kinds.front(), Kind::openApp);
    EXPECT_EQ(kinds.back(), Kind::wait);
    EXPECT_EQ(platform::fromRawValue<Kind>("toggleDarkMode"), Kind::toggleDarkMode);
    // Raw values are matched by exact letter case, so a stored kind with a capital counts as
    // unknown.
    EXPECT_EQ(platform::fromRawValue<Kind>("ToggleDarkMode"), std::nullopt);
    EXPECT_EQ(title(Kind::applyLayout), "Restore window layout");
    EXPECT_EQ(symbol(Kind::runShortcut), "square.stack.3d.up");
    EXPECT_EQ(title(Kind::toggleDarkMode), "Switch light and dark mode");
    EXPECT_EQ(symbol(Kind::wait), "hourglass");

    struct Case {
        QuickStep step;
        char const* json;
    };
    // The fields depend on the kind: wait stores seconds, kinds with text or a position store
    // value, and plain kinds store nothing else. The encoder writes a slash as \/, which JSON
    // reads back as the same character. Each row is checked in both directions.
    for (auto const& c : std::vector<Case> {
             { QuickStep::wait(2), R"({"kind":"wait","seconds":2})" },
             { QuickStep::snapWindow(SnapPosition::leftHalf), R"({"kind":"snapWindow","value":"leftHalf"})" },
             { QuickStep::plain(Kind::startFocus), R"({"kind":"startFocus"})" },
             { QuickStep::withText(Kind::openApp, "/Applications/Mail.app"), R"({"kind":"openApp","value":"\/Applications\/Mail.app"})" },
             { QuickStep::withText(Kind::runShortcut, "Morning"), R"({"kind":"runShortcut","value":"Morning"})" },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::encodeJson(c.step), c.json);
        EXPECT_EQ(platform::decodeJson<QuickStep>(c.json), c.step);
    }
    test::expectDecodingFailure<QuickStep>(R"({"kind":"dance"})", "Unknown step");
    test::expectDecodingFailure<QuickStep>(R"({"kind":"snapWindow","value":"LeftHalf"})", "Unknown position");
    // The failure has to name the field at fault, here the position and not the step as a whole.
    EXPECT_EQ(test::decodingFailure<QuickStep>(R"({"kind":"snapWindow","value":"LeftHalf"})")->codingPath(), "value");
    test::expectDecodingFailure<QuickStep>(R"({"kind":"openApp"})");
    // A number given as text isn't converted, so the step fails instead of getting a default
    // length.
    test::expectDecodingFailure<QuickStep>(R"({"kind":"wait","seconds":"2"})");
    test::expectDecodingFailure<QuickStep>(R"({"value":"x"})");
}

TEST(QuickStep, Validity)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        char const* name;
        QuickStep step;
        bool valid;
    };
    // Paths may have 1024 characters with the leading slash counted, and ids and shortcut names
    // 200. The tab in front of a shortcut name counts too: with 199 letters it makes 200 and
    // passes, with 200 it fails. App paths must be absolute, end in lower-case .app and have no ..
    // part, whereas a file path may end in a slash and so name a folder. A wait may last from 0.5
    // to 300 seconds, both ends included, and NaN is refused.
    for (auto const& c : std::vector<Case> {
             { "app", QuickStep::withText(Kind::openApp, "/Applications/Mail.app"), true },
             { "app with a slash", QuickStep::withText(Kind::openApp, "/Applications/Mail.app/"), false },
             { "relative app", QuickStep::withText(Kind::quitApp, "Applications/Mail.app"), false },
             { "climbing app", QuickStep::withText(Kind::hideApp, "/Applications/../Mail.app"), false },
             { "capital ending", QuickStep::withText(Kind::openApp, "/Applications/Mail.APP"), false },
             { "file of 1024", QuickStep::withText(Kind::openFile, "/" + repeated("f", 1023)), true },
             { "file of 1025", QuickStep::withText(Kind::openFile, "/" + repeated("f", 1024)), false },
             { "file ending in /..", QuickStep::withText(Kind::openFile, "/Users/.."), false },
             { "folder", QuickStep::withText(Kind::openFile, "/Users/me/"), true },
             { "layout id", QuickStep::withText(Kind::applyLayout, "L1"), true },
             { "empty scene id", QuickStep::withText(Kind::switchScene, ""), false },
             { "scene id of 201", QuickStep::withText(Kind::switchScene, repeated("s", 201)), false },
             { "blank shortcut", QuickStep::withText(Kind::runShortcut, "   "), false },
             { "shortcut with a tab, 200 in all", QuickStep::withText(Kind::runShortcut, "\t" + repeated("n", 199)), true },
             { "shortcut of 201", QuickStep::withText(Kind::runShortcut, "\t" + repeated("n", 200)), false },
             { "line break is not blank", QuickStep::withText(Kind::runShortcut, "\n"), true },
             { "wait 0.4", QuickStep::wait(0.4), false },
             { "wait 0.5", QuickStep::wait(0.5), true },
             { "wait 300", QuickStep::wait(300), true },
             { "wait 300.5", QuickStep::wait(300.5), false },
             { "wait NaN", QuickStep::wait(nan), false },
             { "web link", QuickStep::withText(Kind::openURL, "example.com"), true },
             { "bad web link", QuickStep::withText(Kind::openURL, "file:///etc"), false },
             { "snap", QuickStep::snapWindow(SnapPosition::centre), true },
             { "dark mode", QuickStep::plain(Kind::toggleDarkMode), true },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.step.isValid(), c.valid);
    }
}

TEST(QuickStep, WebLinks)
{
    struct Case {
        std::string typed;
        std::optional<std::string> link;
    };
    for (auto const& c : std::vector<Case> {
             { "example.com", "https://example.com" },
             { "  example.com/a?b=c\n", "https://example.com/a?b=c" },
             { "localhost", "https://localhost" },
             { "localhost:8080/x", "https://localhost:8080/x" },
             { "intranet", std::nullopt },
             { "http://intranet/page", std::nullopt },
             { "https://a.b", "https://a.b" },
             { "exa mple.com", std::nullopt },
             { "file:///etc/passwd", std::nullopt },
             { "FILE:///etc/passwd", std::nullopt },
             { "javascript://alert(1)", std::nullopt },
             { "data://text", std::nullopt },
             { "mailto:me@example.com", "mailto:me@example.com" },
             { "ftp://anything", "ftp://anything" },
             { "notes://x", "notes://x" },
             { "", std::nullopt },
             { "   ", std::nullopt },
             { "a." + repeated("b", 2044), "https://a." + repeated("b", 2044) },
             { "a." + repeated("b", 2047), std::nullopt },
         }) {
        // Two of the typed texts are over 2000 characters long, so the trace shows just the
        // beginning.
        SCOPED_TRACE(c.typed.substr(0, 40));
        auto const link = QuickStep::webLink(c.typed);
        // Both sides must agree on whether there is a link before the text is compared, because
        // reading an empty optional is undefined.
        ASSERT_EQ(link.has_value(), c.link.has_value());
        if (link) {
            EXPECT_EQ(link->text(), *c.link);
        }
    }
}

TEST(QuickAction, ReadingAndWriting)
{
    QuickAction action { "A1", "Morning", "sun.max", { 1, 2, 3, 255 }, { QuickStep::wait(2), QuickStep::snapWindow(SnapPosition::maximize) },
        HotKeyCombo { 0, HotKeyCombo::Modifiers::command }, false };
    auto const json = platform::encodeJson(action);
    // The colour is written as six hex digits, so 1, 2, 3 becomes #010203 and the full alpha of
    // 255 isn't shown. Fields are compared in their exact order.
    EXPECT_EQ(json, R"({"id":"A1","name":"Morning","symbol":"sun.max","colour":"#010203","steps":[{"kind":"wait","seconds":2},{"kind":"snapWindow","value":"maximize"}],"hotKey":{"keyCode":0,"modifiers":8},"showsInMenu":false})");
    EXPECT_EQ(read(json), action);
    // Without a hot key the field is left out of the stored text entirely.
    action.hotKey.reset();
    EXPECT_EQ(platform::encodeJson(action).find("hotKey"), std::string::npos);

    auto const defaults = read(R"({"id":"x"})");
    EXPECT_EQ(defaults, (QuickAction { "x", "Quick Action", "bolt.fill", QuickAction::defaultColour, {}, std::nullopt, true }));
    // Each field of the wrong type falls back by itself, and the result equals an action that
    // stored nothing but its id.
    EXPECT_EQ(read(R"({"id":"x","hotKey":null,"colour":"purple","name":3,"steps":{},"showsInMenu":"no"})"), defaults);
    // An empty name is valid text and is kept. The default name is for a missing or mistyped
    // field.
    EXPECT_EQ(read(R"({"id":"x","name":""})").name, "");
    // The limit of 60 counts characters, not bytes. An é takes at least two bytes in UTF-8, so a
    // cut after 60 bytes would keep 30 of them at most.
    EXPECT_EQ(read(R"({"id":"x","name":")" + repeated("é", 61) + R"(","symbol":")" + repeated("s", 81) + R"("})").name, repeated("é", 60));
    EXPECT_EQ(read(R"({"id":"x","symbol":")" + repeated("s", 81) + R"("})").symbol, repeated("s", 80));
    // The id is the one field without a default: without it, or with a number in its place, the
    // whole action fails.
    test::expectDecodingFailure<QuickAction>(R"({"name":"x"})");
    test::expectDecodingFailure<QuickAction>(R"({"id":4})");
    test::expectDecodingFailure<QuickAction>("[]");
}

TEST(QuickAction, StepsReadOneByOneThenFilteredAndCut)
{
    // Wraps ready-made JSON fragments in an action and returns the steps that survive reading.
    auto steps = [](std::vector<std::string> const& items) {
        std::string list = "[";
        for (std::size_t i = 0; i < items.size(); ++i)
            list += (i ? "," : "") + items[i];
        return read(R"({"id":"x","steps":)" + list + "]}").steps;
    };
    std::string const good = R"({"kind":"wait","seconds":1})";
    std::string const invalid = R"({"kind":"wait","seconds":0.4})";
    EXPECT_EQ(steps({ good, R"({"kind":"juggle"})", R"({"kind":"startFocus"})" }), (std::vector { QuickStep::wait(1), QuickStep::plain(Kind::startFocus) }));
    // An unknown position and an entry that isn't even an object are skipped without ending the
    // list.
    EXPECT_EQ(steps({ R"({"kind":"snapWindow","value":"nowhere"})", "7", good }), (std::vector { QuickStep::wait(1) }));
    // These entries decode without error but lie outside the allowed wait, so they are dropped by
    // the validity check rather than by the decoder.
    EXPECT_EQ(steps({ invalid, R"({"kind":"wait","seconds":300})", R"({"kind":"wait","seconds":300.5})" }), (std::vector { QuickStep::wait(300) }));
    EXPECT_EQ(steps(std::vector<std::string>(40, good)).size(), 30u);
    std::vector<std::string> mixed;
    // In each group of eight the first three are invalid, 15 of 40, which leaves 25. Filtering has
    // to come before the cut to 30: cutting first would keep 12 invalid steps among the 30 and
    // leave 18. The seconds are the index plus 1, so the first step kept, at index 3, waits 4 and
    // the last, at index 39, waits 40.
    for (int i = 0; i < 40; ++i)
        mixed.push_back(i % 8 < 3 ? invalid : R"({"kind":"wait","seconds":)" + std::to_string(i + 1) + "}");
    auto const kept = steps(mixed);
    ASSERT_EQ(kept.size(), 25u);
    EXPECT_EQ(kept.front(), QuickStep::wait(4));
    EXPECT_EQ(kept.back(), QuickStep::wait(40));
}
