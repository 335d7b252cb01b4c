/*
 * Pins how WindowToolSettings is stored as JSON, how it reads damaged or oversized input, and how
 * its key combos and kept apps are edited. The JSON builders in the anonymous namespace feed
 * `read`, and the results are compared with whole settings values or single lists. Two ideas
 * recur: only departures from the defaults are stored, and a bad list costs that list alone, not
 * the settings around it.
 */
#include "TavraKit/Tools/WindowToolSettings.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using M = HotKeyCombo::Modifiers;

namespace {

WindowToolSettings read(std::string const& json) { return platform::decodeJson<WindowToolSettings>(json); }

std::string layoutJSON(int number, bool withFrame = true)
{
    std::string const frame = withFrame ? R"("frame":{"minX":0,"minY":0,"width":1,"height":1},)" : "";
    return R"({"id":"L)" + std::to_string(number) + R"(","name":"n","windows":[{"bundleID":"b","appName":"a","index":0,"title":"",)" + frame
        + R"("displayFrame":{"minX":0,"minY":0,"width":1,"height":1}}]})";
}

// Passing an index as `withoutFrame` leaves the window frame out of that one layout, which makes
// it undecodable; the default -1 matches no index, so the whole list is valid.
std::string layoutsJSON(int count, int withoutFrame = -1)
{
    std::string list = "[";
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + layoutJSON(i, i != withoutFrame);
    return list + "]";
}

}

TEST(WindowToolSettings, StoredFormAndRoundTrip)
{
    // The exact text fixes key names and order as well as defaults, so renaming or reordering a
    // stored field fails here.
    EXPECT_EQ(platform::encodeJson(WindowToolSettings {}), R"({"snapEnabled":false,"snapKeys":{},"snapOff":[],"layouts":[],"quitOnClose":false,"keepRunning":[]})");
    WindowToolSettings s;
    s.snapEnabled = true;
    s.setCombo(HotKeyCombo { 4, M::command, "h" }, SnapPosition::leftHalf);
    s.setCombo(std::nullopt, SnapPosition::maximize);
    s.layouts.push_back(platform::decodeJson<WindowLayout>(layoutJSON(1)));
    s.quitOnClose = true;
    EXPECT_TRUE(s.keep({ "com.example.mail", "Mail" }));
    auto const json = platform::encodeJson(s);
    // The 118 characters stop right after `"layouts`, before the nested layout text. Command is
    // stored as the number 8, and the nullopt combo appears as a name in `snapOff`, not as a null
    // in `snapKeys`.
    EXPECT_EQ(json.substr(0, 118), R"({"snapEnabled":true,"snapKeys":{"leftHalf":{"keyCode":4,"modifiers":8,"keyLabel":"h"}},"snapOff":["maximize"],"layouts)");
    auto const back = read(json);
    EXPECT_EQ(back, s);
    EXPECT_EQ(back.combo(SnapPosition::leftHalf)->keyLabel, "h");
}

TEST(WindowToolSettings, TolerantReading)
{
    // Position names match by exact case: "LeftHalf" and "nowhere" are skipped without harming the
    // valid entry beside them.
    auto const someKeys = R"({"snapKeys":{"leftHalf":{"keyCode":4,"modifiers":8},"LeftHalf":{"keyCode":5,"modifiers":8},"nowhere":{"keyCode":6,"modifiers":8}}})";
    EXPECT_EQ(read(someKeys).snapKeys, (std::map<std::string, HotKeyCombo> { { "leftHalf", { 4, M::command } } }));
    // An unknown name is skipped, but a refused combo under a known name empties the whole map.
    // The good leftHalf entry goes too, and its position falls back to the default combo, while
    // `snapEnabled` survives.
    auto const oneBadKey = R"({"snapEnabled":true,"snapKeys":{"leftHalf":{"keyCode":4,"modifiers":8},"rightHalf":{"keyCode":0,"modifiers":4}}})";
    auto const bad = read(oneBadKey);
    EXPECT_TRUE(bad.snapKeys.empty());
    EXPECT_TRUE(bad.snapEnabled);
    EXPECT_EQ(bad.combo(SnapPosition::leftHalf), defaultCombo(SnapPosition::leftHalf));

    // Unknown names are filtered out but repeats are kept on reading; a non-string element empties
    // the list.
    EXPECT_EQ(read(R"({"snapOff":["maximize","nowhere","maximize"]})").snapOff, (std::vector<std::string> { "maximize", "maximize" }));
    EXPECT_TRUE(read(R"({"snapOff":["maximize",3]})").snapOff.empty());

    // The cap keeps the first 30 layouts, so of L0 to L30 the last one is dropped.
    auto const thirtyOne = read(R"({"layouts":)" + layoutsJSON(31) + "}");
    ASSERT_EQ(thirtyOne.layouts.size(), 30u);
    EXPECT_EQ(thirtyOne.layouts.back().id, "L29");
    EXPECT_TRUE(read(R"({"quitOnClose":true,"layouts":)" + layoutsJSON(3, 1) + "}").layouts.empty());
    EXPECT_TRUE(read(R"({"quitOnClose":true,"layouts":)" + layoutsJSON(3, 1) + "}").quitOnClose);

    // 102 apps, the first with an empty bundle ID. It is dropped before the cap of 100 is applied,
    // which leaves app1 to app101 and then cuts app101. Capping first would end at app99 with only
    // 99 entries.
    std::string kept = "[";
    for (int i = 0; i < 102; ++i)
        kept += (i ? "," : "") + std::string(R"({"bundleID":")") + (i == 0 ? "" : "app" + std::to_string(i)) + R"(","name":"n"})";
    kept += "]";
    auto const many = read(R"({"keepRunning":)" + kept + "}");
    ASSERT_EQ(many.keepRunning.size(), 100u);
    EXPECT_EQ(many.keepRunning.front().bundleID, "app1");
    EXPECT_EQ(many.keepRunning.back().bundleID, "app100");
    EXPECT_TRUE(read(R"({"keepRunning":[{"bundleID":"a","name":"A"},{"bundleID":"b"}]})").keepRunning.empty());

    EXPECT_EQ(read("{}"), WindowToolSettings {});
    // A wrong type in a field gives that field its default; only a top level that is not an object
    // makes decoding fail.
    EXPECT_EQ(read(R"({"snapEnabled":"yes","snapKeys":[],"snapOff":{},"layouts":3,"quitOnClose":null,"keepRunning":"x"})"), WindowToolSettings {});
    test::expectDecodingFailure<WindowToolSettings>("[]");
}

TEST(WindowToolSettings, Combos)
{
    WindowToolSettings s;
    EXPECT_EQ(s.combo(SnapPosition::nextDisplay), (HotKeyCombo { 124, { M::control, M::option, M::command } }));
    // This differs from the default only in its label, which does not count in the comparison.
    // Nothing is stored, and the combo read back is the default without a label.
    s.setCombo(HotKeyCombo { 123, { M::control, M::option }, "←" }, SnapPosition::leftHalf);
    EXPECT_TRUE(s.snapKeys.empty());
    EXPECT_EQ(s.combo(SnapPosition::leftHalf)->keyLabel, std::nullopt);

    // Switching off twice must not list the name twice.
    s.setCombo(std::nullopt, SnapPosition::maximize);
    s.setCombo(std::nullopt, SnapPosition::maximize);
    EXPECT_EQ(s.snapOff, (std::vector<std::string> { "maximize" }));
    EXPECT_EQ(s.combo(SnapPosition::maximize), std::nullopt);
    s.setCombo(HotKeyCombo { 3, M::command }, SnapPosition::maximize);
    EXPECT_TRUE(s.snapOff.empty());
    EXPECT_EQ(s.combo(SnapPosition::maximize), (HotKeyCombo { 3, M::command }));
    // Setting the default again removes the stored key, so the value equals a fresh one instead of
    // holding a redundant entry.
    s.setCombo(defaultCombo(SnapPosition::maximize), SnapPosition::maximize);
    EXPECT_EQ(s, WindowToolSettings {});

    // A switched-off position stays off even with a stored key beside it.
    s.snapKeys["centre"] = { 3, M::command };
    s.snapOff = { "centre", "centre" };
    EXPECT_EQ(s.combo(SnapPosition::centre), std::nullopt);
    // Switching off also tidies up: the duplicate names collapse to one and the leftover key is
    // erased.
    s.setCombo(std::nullopt, SnapPosition::centre);
    EXPECT_EQ(s.snapOff, (std::vector<std::string> { "centre" }));
    EXPECT_TRUE(s.snapKeys.empty());
}

TEST(WindowToolSettings, KeepingApps)
{
    WindowToolSettings s;
    EXPECT_TRUE(s.keep({ "com.example.Mail", "Mail" }));
    // Bundle IDs are compared without regard to case, and the first entry's spelling and name
    // stay.
    EXPECT_FALSE(s.keep({ "COM.EXAMPLE.mail", "Other" }));
    EXPECT_FALSE(s.keep({ "", "Nameless" }));
    EXPECT_EQ(s.keepRunning, (std::vector<KeptApp> { { "com.example.Mail", "Mail" } }));
    // Adds 99 apps to the one already there, reaching the limit of 100 exactly, so the next `keep`
    // is refused.
    for (int i = 1; i < 100; ++i)
        ASSERT_TRUE(s.keep({ "app" + std::to_string(i), "n" }));
    EXPECT_FALSE(s.keep({ "one.too.many", "n" }));
    EXPECT_EQ(s.keepRunning.size(), 100u);
}
