#include "TavraKit/Diagnostics/DiagnosticSanitizer.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/Diagnostics/DiagnosticAllowlist.hpp"

#include <gtest/gtest.h>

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
