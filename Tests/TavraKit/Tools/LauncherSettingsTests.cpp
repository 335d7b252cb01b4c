/*
 * Checks how launcher settings survive storage and how they become a page layout. Reading is
 * forgiving: a bad field falls back to its default or is clamped while its neighbours keep their
 * values, and only a document that isn't an object fails. The resulting settings then feed the
 * metrics, which cut a window down to a page area and split that area into cells with an icon
 * size. Stored columns and rows are optional, and leaving them out lets the area decide.
 */
#include "TavraKit/Tools/LauncherMetrics.hpp"
#include "TavraKit/Tools/LauncherSettings.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using M = HotKeyCombo::Modifiers;

namespace {

LauncherSettings read(std::string_view json) { return platform::decodeJson<LauncherSettings>(json); }

// Starts from the defaults, so an expected value names just the fields that differ. The parameter
// is a plain function pointer, which means the lambdas passed in can't capture anything.
LauncherSettings with(void (*change)(LauncherSettings&))
{
    LauncherSettings s;
    change(s);
    return s;
}

}

TEST(LauncherSettings, DefaultsAndStoredForm)
{
    LauncherSettings const defaults;
    EXPECT_EQ(defaults.hotKey, (HotKeyCombo { 0, { M::control, M::option }, std::nullopt }));
    EXPECT_EQ(defaults.hotKey.modifiers.rawValue, 3);
    // Columns, rows and the key label are unset here and leave no key behind, not even a null.
    EXPECT_EQ(platform::encodeJson(defaults),
        R"({"hotKeyEnabled":false,"hotKey":{"keyCode":0,"modifiers":3},"iconSize":128,"gridDefaultsMoved":true,"layout":{"items":[],"hidden":[]}})");
    auto custom = defaults;
    custom.hotKeyEnabled = true;
    custom.hotKey = { 49, M::command, "Space" };
    custom.columns = 9;
    custom.rows = 3;
    custom.iconSize = 96.5;
    custom.layout.items.push_back(LauncherItem::ofApp("/Applications/Mail.app"));
    custom.layout.hidden.push_back("/Applications/Chess.app");
    auto const json = platform::encodeJson(custom);
    // The cut falls inside the key gridDefaultsMoved, so the layout after it is covered by the
    // round trip below.
    EXPECT_EQ(json.substr(0, 120), R"({"hotKeyEnabled":true,"hotKey":{"keyCode":49,"modifiers":8,"keyLabel":"Space"},"columns":9,"rows":3,"iconSize":96.5,"gri)");
    EXPECT_EQ(read(json), custom);
    // Compared by itself as well, so the label is checked even if the equality of hot keys doesn't
    // take it in.
    EXPECT_EQ(read(json).hotKey.keyLabel, "Space");
}

TEST(LauncherSettings, TolerantReading)
{
    struct Case {
        char const* name;
        char const* json;
        LauncherSettings expected;
    };
    // Stored values of 7, 5 and 72 count as untouched former defaults and turn into automatic
    // counts and size 128, unless gridDefaultsMoved is already true. With the flag set they are a
    // choice and stay. Columns are clamped to 4 to 10, rows to 3 to 7 and the icon size to 40 to
    // 160.
    std::vector<Case> const cases {
        { "empty object", "{}", {} },
        { "former defaults move", R"({"columns":7,"rows":5,"iconSize":72})", {} },
        { "former defaults with gridDefaultsMoved false", R"({"columns":7,"rows":5,"iconSize":72,"gridDefaultsMoved":false})", {} },
        { "kept when already moved", R"({"columns":7,"rows":5,"iconSize":72,"gridDefaultsMoved":true})",
            with([](LauncherSettings& s) { s.columns = 7; s.rows = 5; s.iconSize = 72; }) },
        { "other values are not moved", R"({"columns":8,"rows":6,"iconSize":73})",
            with([](LauncherSettings& s) { s.columns = 8; s.rows = 6; s.iconSize = 73; }) },
        { "clamped low", R"({"columns":2,"rows":1,"iconSize":20,"gridDefaultsMoved":true})",
            with([](LauncherSettings& s) { s.columns = 4; s.rows = 3; s.iconSize = 40; }) },
        { "clamped high", R"({"columns":12,"rows":9,"iconSize":400,"gridDefaultsMoved":true})",
            with([](LauncherSettings& s) { s.columns = 10; s.rows = 7; s.iconSize = 160; }) },
        { "columns as text is automatic, the rest stays", R"({"columns":"7","rows":4,"hotKeyEnabled":true})",
            with([](LauncherSettings& s) { s.rows = 4; s.hotKeyEnabled = true; }) },
        { "wrong types each take their default", R"({"hotKeyEnabled":1,"iconSize":"big","rows":4.5,"gridDefaultsMoved":"yes","layout":[]})", {} },
        { "an unusable hot key takes the default", R"({"hotKey":{"keyCode":0,"modifiers":4},"hotKeyEnabled":true})",
            with([](LauncherSettings& s) { s.hotKeyEnabled = true; }) },
        { "layout read by its own rules", R"({"layout":{"items":[{"app":{"_0":"/A.app"}},{"app":{"_0":"B.app"}}]}})",
            with([](LauncherSettings& s) { s.layout.items = { LauncherItem::ofApp("/A.app") }; }) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const s = read(c.json);
        EXPECT_EQ(s, c.expected);
        // The flag is true after each read, whatever was stored, so values written back aren't
        // moved a second time.
        EXPECT_TRUE(s.gridDefaultsMoved);
    }
    test::expectDecodingFailure<LauncherSettings>("[]");
    test::expectDecodingFailure<LauncherSettings>("null");
}

TEST(LauncherMetrics, PageArea)
{
    using Frame = platform::Rect;
    // The side margin agrees with 7 percent of the width rounded down, at least 40: 1440 gives
    // 100, 5120 gives 358, and 500 would give 35 but gets 40. The height loses 112 above and 96
    // below, so 900 leaves 692. Neither side of the area goes below 100, even when the window is
    // smaller than that.
    EXPECT_EQ(LauncherMetrics::pagesFrame(1440, 900), (Frame { 100, 112, 1240, 692 }));
    EXPECT_EQ(LauncherMetrics::pagesFrame(500, 250), (Frame { 40, 112, 420, 100 }));
    EXPECT_EQ(LauncherMetrics::pagesFrame(5120, 2880), (Frame { 358, 112, 4404, 2672 }));
    EXPECT_EQ(LauncherMetrics::pagesFrame(100, 100), (Frame { 40, 112, 100, 100 }));
}

TEST(LauncherMetrics, Grid)
{
    struct Case {
        char const* name;
        double width, height;
        LauncherSettings settings;
        LauncherMetrics expected;
    };
    // The expected values are columns, rows, icon size, cell width and cell height. Cells are the
    // area divided by the counts, rounded down to an even number: 1001 / 5 gives 200, and 701 / 3
    // is 233.67 and gives 232. The icon shrinks when its cell is too narrow, to 68 in a width of
    // 100 and 136 in a width of 200. In the small area it is 44, less than that same share of 74,
    // so the width isn't the sole limit.
    for (auto const& c : std::vector<Case> {
             { "a laptop's page area", 1240, 692, {}, { 6, 3, 128, 206, 230 } },
             { "small area clamps the counts up", 300, 200, {}, { 4, 3, 44, 74, 66 } },
             { "huge area clamps them down", 40000, 30000, {}, { 10, 7, 128, 4000, 4284 } },
             { "ten stored columns shrink the icon", 1000, 2000, with([](LauncherSettings& s) { s.columns = 10; }), { 10, 7, 68, 100, 284 } },
             { "stored rows used as stored", 1240, 692, with([](LauncherSettings& s) { s.rows = 7; s.iconSize = 40; }), { 10, 7, 40, 124, 98 } },
             { "odd cell sizes round down to even", 1001, 701, with([](LauncherSettings& s) { s.columns = 5; s.rows = 3; s.iconSize = 160; }),
                 { 5, 3, 136, 200, 232 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LauncherMetrics::make(c.width, c.height, c.settings), c.expected);
    }
}
