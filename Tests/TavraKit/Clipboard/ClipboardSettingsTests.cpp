#include "TavraKit/Clipboard/ClipboardPanelPlacement.hpp"
#include "TavraKit/Clipboard/ClipboardPrivacy.hpp"
#include "TavraKit/Clipboard/ClipboardSettings.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using ClipboardPrivacy::Skip;
using ClipboardPrivacy::Verdict;

TEST(ClipboardSettings, ReadingAndWriting)
{
    ClipboardSettings const defaults;
    EXPECT_EQ(defaults.hotKey, (HotKeyCombo { 9, { HotKeyCombo::Modifiers::control, HotKeyCombo::Modifiers::command } }));
    EXPECT_EQ(defaults.hotKey.modifiers.rawValue, 9);
    EXPECT_EQ(defaults.maxItemBytes(), 10'000'000);
    EXPECT_EQ(platform::encodeJson(defaults), R"({"isEnabled":false,"hotKey":{"keyCode":9,"modifiers":9},"historyLength":200,"forgetAfter":"never","maxItemMegabytes":10,"clearOnQuit":false})");
    auto with = [](void (*change)(ClipboardSettings&)) {
        ClipboardSettings s;
        change(s);
        return s;
    };
    struct Case {
        char const* json;
        ClipboardSettings expected;
    };
    for (auto const& c : std::vector<Case> {
             { "{}", {} },
             { R"({"historyLength":5,"maxItemMegabytes":500})", with([](ClipboardSettings& s) { s.historyLength = 10; s.maxItemMegabytes = 50; }) },
             { R"({"historyLength":1e12,"maxItemMegabytes":0})", with([](ClipboardSettings& s) { s.historyLength = 1000; s.maxItemMegabytes = 1; }) },
             { R"({"historyLength":"many","isEnabled":true})", with([](ClipboardSettings& s) { s.isEnabled = true; }) },
             { R"({"historyLength":333})", with([](ClipboardSettings& s) { s.historyLength = 333; }) },
             { R"({"forgetAfter":"year"})", {} },
             { R"({"forgetAfter":"month","clearOnQuit":true,"other":1})", with([](ClipboardSettings& s) { s.forgetAfter = ClipboardForgetting::month; s.clearOnQuit = true; }) },
             { R"({"hotKey":{"keyCode":9,"modifiers":0}})", {} },
             { R"({"isEnabled":null,"clearOnQuit":"yes"})", {} },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::decodeJson<ClipboardSettings>(c.json), c.expected);
    }
    test::expectDecodingFailure<ClipboardSettings>("[]");
    auto odd = with([](ClipboardSettings& s) { s.historyLength = 3; s.forgetAfter = ClipboardForgetting::week; });
    EXPECT_NE(platform::encodeJson(odd).find(R"("historyLength":3)"), std::string::npos);

    EXPECT_EQ(age(ClipboardForgetting::month), 2'592'000);
    EXPECT_EQ(age(ClipboardForgetting::never), std::nullopt);
    EXPECT_EQ(title(ClipboardForgetting::month), "After 30 days");
    EXPECT_EQ(platform::allCases<ClipboardForgetting>().back(), ClipboardForgetting::month);
}

TEST(ClipboardPrivacy, Verdicts)
{
    using Apps = std::vector<std::string>;
    using Types = std::set<std::string, std::less<>>;
    struct Case {
        char const* name;
        Types types;
        std::optional<std::string_view> reported;
        Apps front;
        Verdict verdict;
    };
    for (auto const& c : std::vector<Case> {
             { "transient", { "public.utf8-plain-text", "org.nspasteboard.TransientType" }, "A", { "A" }, Verdict::skip(Skip::marked) },
             { "concealed from a password manager", { std::string(ClipboardPrivacy::concealedType) }, "com.bitwarden.desktop", {}, Verdict::skip(Skip::marked) },
             { "reported password manager", {}, "com.bitwarden.desktop", { "A", "B" }, Verdict::skip(Skip::excludedApp) },
             { "front password manager in capitals", {}, "A", { "A", "COM.BITWARDEN.DESKTOP" }, Verdict::skip(Skip::excludedApp) },
             { "one distinct front app", {}, "A", { "B", "B" }, Verdict::keep("A") },
             { "two others", {}, "A", { "B", "C" }, Verdict::skip(Skip::uncertainSource) },
             { "reported among them", {}, "A", { "B", "A" }, Verdict::keep("A") },
             { "reported, nothing sampled", {}, "A", {}, Verdict::keep("A") },
             { "unreported, one front app", {}, std::nullopt, { "C", "C" }, Verdict::keep("C") },
             { "unreported, two front apps", {}, std::nullopt, { "B", "C" }, Verdict::keep(std::nullopt) },
             { "unreported, none", {}, std::nullopt, {}, Verdict::keep(std::nullopt) },
             { "case matters elsewhere", {}, "a", { "A", "B" }, Verdict::skip(Skip::uncertainSource) },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipboardPrivacy::verdict(c.types, c.reported, c.front), c.verdict);
    }
    EXPECT_EQ(ClipboardPrivacy::markerTypes().size(), 7u);
    EXPECT_EQ(ClipboardPrivacy::excludedApps.front(), "com.apple.keychainaccess");
}

TEST(ClipboardPanelPlacement, Frames)
{
    platform::Rect const visible { 0, 0, 1440, 875 };
    struct Case {
        char const* name;
        platform::Size size;
        std::optional<platform::Rect> caret;
        platform::Point pointer;
        platform::Rect visible;
        platform::Rect frame;
    };
    for (auto const& c : std::vector<Case> {
             { "caret near the bottom goes above", { 360, 480 }, platform::Rect { 100, 300, 2, 18 }, { 0, 0 }, visible, { 88, 324, 360, 480 } },
             { "caret high hangs below", { 360, 480 }, platform::Rect { 100, 700, 2, 18 }, { 0, 0 }, visible, { 88, 214, 360, 480 } },
             { "pointer at the right edge", { 360, 480 }, std::nullopt, { 1400, 600 }, visible, { 1074, 120, 360, 480 } },
             { "pointer at the left edge", { 360, 480 }, std::nullopt, { 0, 600 }, visible, { 6, 120, 360, 480 } },
             { "taller than the screen", { 360, 2000 }, std::nullopt, { 500, 400 }, visible, { 500, 12, 360, 863 } },
             { "wider than the screen", { 3000, 100 }, std::nullopt, { 500, 400 }, visible, { 6, 300, 1428, 100 } },
             { "offset visible area", { 200, 100 }, std::nullopt, { 10, 150 }, { 100, 120, 800, 600 }, { 106, 150, 200, 100 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipboardPanelPlacement::frame(c.size, c.caret, c.pointer, c.visible), c.frame);
    }
}
