#include "TavraKit/Diagnostics/DiagnosticSanitizer.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/Diagnostics/DiagnosticAllowlist.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavras;
using platform::Json;

TEST(DiagnosticAllowlist, KeepsStructureNumbersAndChoicesOnly)
{
    auto const tree = platform::parseJson(R"j({
        "name": "Beach Day", "petSize": "large", "quickToggles": ["keepAwake", "x y"], "tint": "#FFAA00", "other": "FFAA0080", "bad": "#FFAA0",
        "my key": {"n": 1, "b": true, "z": null, "deep": {"a.b.c": 2.5}}, "a.b.c": "text", "my_key": [1, "s"],
        "display 2": "kept key", "own look 3": {"x": 0.25}, "builtin.sky": "v", "builtin:x": "w", "\u00e9t\u00e9": 1, "display x": 1
    })j");
    auto const cleaned = DiagnosticAllowlist::clean(tree, std::nullopt);
    // Replaced keys are numbered in the ascending order of the keys as they
    // were: "a.b.c", "display x", "my key", "my_key", then the accented one.
    // Kept odd keys judge their strings by the enclosing field (none here).
    auto const sorted = [](Json const& json) { return platform::writeJson(json, { .sortedKeys = true }); };
    EXPECT_EQ(sorted(cleaned), sorted(platform::parseJson(R"j({
        "name": "(left out)", "petSize": "large", "quickToggles": ["keepAwake", "x y"], "tint": "#FFAA00", "other": "FFAA0080", "bad": "(left out)",
        "custom 1": "(left out)", "custom 2": 1, "custom 3": {"n": 1, "b": true, "z": null, "deep": {"custom 1": 2.5}}, "custom 4": [1, "(left out)"],
        "display 2": "(left out)", "own look 3": {"x": 0.25}, "builtin.sky": "(left out)", "builtin:x": "(left out)", "custom 5": 1
    })j")));
    EXPECT_EQ(DiagnosticAllowlist::choiceFields().size(), 57u);
    EXPECT_TRUE(DiagnosticAllowlist::isSafe("builtin.x", std::nullopt));
    EXPECT_FALSE(DiagnosticAllowlist::isSafe("large", std::nullopt));
    EXPECT_TRUE(DiagnosticAllowlist::isSafe("anything", "sceneID"));
    // A numbered key is one however many digits it has (a regular
    // expression's matcher gave up on a million) and in whatever script.
    auto const longKey = "display " + std::string(1'000'000, '7');
    EXPECT_EQ(sorted(DiagnosticAllowlist::clean(Json { { longKey, 1 }, { "own look \u0663", 2 }, { "display 7 ", 3 } }, std::nullopt)),
        sorted(Json { { longKey, 1 }, { "own look \u0663", 2 }, { "custom 1", 3 } }));
}

TEST(DiagnosticSanitizer, DescribesMediaBySize)
{
    DiagnosticSanitizer const sanitizer { { { "beach.mov", 3'400'000 }, { "a.png", 340'400 }, { "b.png", 999'999 }, { "c.png", 400 }, { "d.png", 2'450'000 } }, {} };
    struct Case {
        char const* file;
        MediaKind kind;
        char const* text;
    };
    for (auto const& c : std::vector<Case> {
             { "beach.mov", MediaKind::video, "video, 3.4 MB" },
             { "a.png", MediaKind::image, "image, 340 KB" },
             { "b.png", MediaKind::animatedImage, "animatedImage, 1000 KB" },
             { "c.png", MediaKind::image, "image, 0 KB" },
             { "d.png", MediaKind::image, "image, 2.5 MB" },
             { "song.m4a", MediaKind::audio, "audio, size unknown" },
             { "scene-harbour.png", MediaKind::image, "scene-harbour.png" },
         }) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(sanitizer.describe(c.file, c.kind), c.text);
    }
}

TEST(DiagnosticSanitizer, LookJSONWithoutNamesFilesOrDisplays)
{
    DiagnosticSanitizer const sanitizer { { { "beach.mov", 3'400'000 } }, { { "DISPLAY-A", 2 } } };
    Look own;
    own.id = "5D1C-own";
    own.name = "Beach Day";
    own.summary = "Our trip";
    own.backdrop = Backdrop::ofMedia({ .file = "beach.mov", .kind = MediaKind::video });
    own.displayBackdrops = { { "DISPLAY-A", Backdrop::scene("scene-harbour") }, { "DISPLAY-B", Backdrop::slideshow({ { .file = "x.jpg" } }, 20) } };
    auto const sanitised = sanitizer.look(own);
    EXPECT_EQ(sanitised.id, "own look");
    EXPECT_EQ(sanitised.name, "Own look");
    EXPECT_EQ(sanitised.backdrop.media->file, "video, 3.4 MB");
    EXPECT_EQ(sanitised.displayBackdrops.at("a display not connected").slides->front().file, "image, size unknown");
    EXPECT_TRUE(sanitised.displayBackdrops.contains("display 2"));

    auto const text = sanitizer.lookJSON(own);
    auto const json = platform::parseJson(text);
    EXPECT_EQ(json["id"], "own look");
    EXPECT_EQ(json["name"], "(left out)");
    EXPECT_FALSE(json.contains("summary"));
    EXPECT_TRUE(json["displayBackdrops"].contains("display 2"));
    EXPECT_TRUE(json["displayBackdrops"].contains("custom 1"));
    for (auto const* gone : { "Beach", "beach", "trip", "DISPLAY-", "x.jpg", "5D1C" })
        EXPECT_EQ(text.find(gone), std::string::npos) << gone << "\n" << text;
    EXPECT_NE(text.find("\n"), std::string::npos);
    EXPECT_EQ(platform::writeJson(json, { .sortedKeys = true, .prettyPrinted = true }), text);

    Look builtIn = own;
    builtIn.id = "builtin.harbour";
    builtIn.name = "Harbour";
    auto const kept = platform::parseJson(sanitizer.lookJSON(builtIn));
    EXPECT_EQ(kept["id"], "builtin.harbour");
    EXPECT_EQ(kept["name"], "Harbour");
    EXPECT_FALSE(kept.contains("summary"));
}

TEST(DiagnosticSanitizer, SettingsJSONKeepsSwitchesAndChoices)
{
    AppSettings settings;
    settings.wallpaperEnabled = false;
    settings.everyFolderScope = FolderIconScope::wholeHome;
    auto const text = DiagnosticSanitizer {}.settingsJSON(settings);
    auto const json = platform::parseJson(text);
    EXPECT_EQ(json["wallpaperEnabled"], false);
    EXPECT_EQ(json["everyFolderScope"], "(left out)");
    EXPECT_TRUE(json["lidMoments"].is_object());
    EXPECT_EQ(platform::writeJson(json, { .sortedKeys = true, .prettyPrinted = true }), text);
}

namespace {

// Everything a person named, typed or chose freely, each in its own place.
struct Planted {
    char const* where;
    char const* value;
};

std::vector<Planted> const planted {
    { "active look", "own-active-look" },
    { "screen-saver look", "own-saver-look" },
    { "morning look", "own-morning-look" },
    { "companion spot look", "own-spot-look" },
    { "companion spot display", "DISPLAY-COMPANION-SPOT" },
    { "home spot display", "DISPLAY-HOME-SPOT" },
    { "companion name", "Biscuit Rex" },
    { "companion display", "DISPLAY-COMPANION" },
    { "background sound file", "wedding-song.m4a" },
    { "widget id", "widget-id-7f3a" },
    { "widget text", "Buy oat milk" },
    { "widget display", "DISPLAY-WIDGET" },
    { "world clock", "Pacific/Chatham" },
    { "countdown title", "Grandma turns ninety" },
    { "countdown id", "countdown-id-42" },
    { "weather place", "Little Snoring" },
    { "extra icon folder", "/Users/alice/Projects" },
    { "app icon file", "alice-face.png" },
    { "Dock icon app", "/Applications/Secret Diary.app" },
    { "Dock icon file", "diary-icon.png" },
    { "quick action name", "Morning routine" },
    { "quick action link", "https://intranet.example/alice" },
    { "window layout name", "Thesis writing" },
    { "saved window title", "chapter-3-draft.docx" },
    { "saved window display", "DISPLAY-WINDOW" },
    { "kept app", "Private Journal" },
};

std::string valueOf(char const* where)
{
    auto const found = std::ranges::find_if(planted, [&](Planted const& p) { return std::string_view(p.where) == where; });
    return found->value;
}

AppSettings settingsFullOfPersonalValues()
{
    AppSettings s;
    s.activeLookID = valueOf("active look");
    s.screenSaverLookID = valueOf("screen-saver look");
    s.autoSwitch.morningLookID = valueOf("morning look");
    s.autoSwitch.dayLookID = "builtin.harbour";
    s.companionSpots = { { valueOf("companion spot look"), { valueOf("companion spot display"), 0.5, 0.5 } } };
    s.homeSpots = { { valueOf("active look"), { valueOf("home spot display"), 0.25, 0.75 } }, { "builtin.sky", { std::nullopt, 0.1, 0.2 } } };
    s.companion = CompanionChoice { "mochi", valueOf("companion name"), { 1.0, CompanionSpot { valueOf("companion display"), 0.3, 0.4 } } };
    s.backgroundSound = AmbientSound { std::nullopt, MediaReference { .file = valueOf("background sound file"), .kind = MediaKind::audio }, 0.5 };
    s.widgets.instances = {
        WidgetInstance::make(valueOf("widget id"), WidgetKind::note, std::nullopt, std::nullopt, std::nullopt, std::nullopt, valueOf("widget text"),
            WidgetPlace::desktop(WidgetSpot::make(valueOf("widget display"), 0.2, 0.3))),
        WidgetInstance::make("second", WidgetKind::note, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "",
            WidgetPlace::desktop(WidgetSpot::make("DISPLAY-A", 0.6, 0.3))),
    };
    s.widgets.worldClocks = { valueOf("world clock"), "Europe/Oslo" };
    s.countdowns = { { valueOf("countdown id"), valueOf("countdown title"), {} } };
    s.weatherPlace = WeatherPlace { valueOf("weather place"), 52.9, 0.9 };
    s.extraIconFolders = { valueOf("extra icon folder") };
    s.appIconFile = valueOf("app icon file");
    s.tavrasDockIcons = { { valueOf("Dock icon app"), valueOf("Dock icon file") } };
    QuickAction action;
    action.id = "action-1";
    action.name = valueOf("quick action name");
    action.steps = { QuickStep::withText(QuickStep::Kind::openURL, valueOf("quick action link")) };
    s.quickActions.actions = { action };
    SavedWindow window;
    window.bundleID = "org.example.writer";
    window.appName = "Writer";
    window.title = valueOf("saved window title");
    window.display = valueOf("saved window display");
    s.windowTools.layouts = { { "layout-1", valueOf("window layout name"), { window } } };
    s.windowTools.keepRunning = { { "org.example.journal", valueOf("kept app") } };
    return s;
}

}

TEST(DiagnosticSanitizer, SettingsJSONLeavesOutEverythingPersonal)
{
    auto const text = DiagnosticSanitizer { {}, { { "DISPLAY-A", 2 } } }.settingsJSON(settingsFullOfPersonalValues());
    for (auto const& p : planted) {
        SCOPED_TRACE(p.where);
        EXPECT_EQ(text.find(p.value), std::string::npos) << text;
    }
    // Escaped slashes must not hide a path from the check above.
    EXPECT_EQ(text.find("alice"), std::string::npos);
    EXPECT_EQ(text.find("Secret"), std::string::npos);
}

TEST(DiagnosticSanitizer, SettingsJSONNumbersOwnLooksAndSummarisesLists)
{
    auto const settings = settingsFullOfPersonalValues();
    auto const text = DiagnosticSanitizer { {}, { { "DISPLAY-A", 2 } } }.settingsJSON(settings);
    auto const json = platform::parseJson(text);
    EXPECT_EQ(platform::writeJson(json, { .sortedKeys = true, .prettyPrinted = true }), text);

    struct Case {
        char const* pointer;
        Json expected;
    };
    for (auto const& c : std::vector<Case> {
             { "/activeLookID", "own look" },
             { "/screenSaverLookID", "own look" },
             { "/autoSwitch/morningLookID", "own look" },
             { "/autoSwitch/dayLookID", "builtin.harbour" },
             // "own-active-look" sorts before "own-spot-look"; one number across both maps.
             { "/homeSpots/own look 1/display", "a display not connected" },
             { "/homeSpots/builtin.sky/x", 0.1 },
             { "/companionSpots/own look 2/display", "a display not connected" },
             { "/companion/movement/spot/display", "a display not connected" },
             { "/backgroundSound/media/file", "audio, size unknown" },
             { "/widgets/worldClocks", "2 cities (names left out)" },
             { "/widgets/instances/0/id", "widget 1" },
             { "/widgets/instances/0/text", "12 characters" },
             { "/widgets/instances/1/id", "widget 2" },
             // An empty text is not stored, so there is nothing to stand in for.
             { "/widgets/instances/1/text", Json() },
             { "/countdowns", "1 (titles and dates left out)" },
             { "/weatherPlace", "set (name and coordinates left out)" },
             { "/extraIconFolders", "1 folders" },
             { "/appIconFile", "own picture" },
             { "/windowTools/layouts/0/windows/0/display", "a display not connected" },
             { "/petSize", "medium" },
         }) {
        SCOPED_TRACE(c.pointer);
        EXPECT_EQ(json.value(Json::json_pointer(c.pointer), Json()), c.expected);
    }
    auto const widgetDisplay = json.at(Json::json_pointer("/widgets/instances/1")).dump();
    EXPECT_NE(widgetDisplay.find("display 2"), std::string::npos) << widgetDisplay;

    auto const empty = platform::parseJson(DiagnosticSanitizer {}.settingsJSON([] {
        AppSettings s;
        s.widgets.worldClocks.clear();
        return s;
    }()));
    EXPECT_EQ(empty["countdowns"], "0 (titles and dates left out)");
    EXPECT_EQ(empty["extraIconFolders"], "0 folders");
    EXPECT_EQ(empty["widgets"]["worldClocks"], "0 cities (names left out)");
    EXPECT_EQ(empty["weatherPlace"], "not set");
    EXPECT_EQ(empty["appIconFile"], "none");
}
