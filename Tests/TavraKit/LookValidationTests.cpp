/*
 * Runs Look::validate against a table of small changes to one look that passes, and compares the
 * reason it gives with the one expected. For each row the look is built anew, changed, and handed
 * to a helper that turns the thrown ContentError into an optional reason, so passing and failing
 * rows share one comparison. Rows that break two rules at once fix the order in which the rules
 * are checked. A second test covers the full message and the equality of the error itself.
 */
#include "TavraKit/ContentError.hpp"
#include "TavraKit/Look.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace tavras;

namespace {

// These two sets are what validate takes as known. Rows get an unknown scene or pet by naming an
// id left out here, such as "gone" or "rex".
std::set<std::string> const sceneIDs { "quiet-pier" };
std::set<std::string> const petIDs { "mochi" };

// Has to pass as it stands: a row changes only the part it tests, so a fault in this base would
// show up as the reason of unrelated rows. The scene id must stay in sceneIDs for that.
Look valid()
{
    return { .id = "builtin.quiet-pier", .name = "Quiet Pier", .backdrop = Backdrop::scene("quiet-pier") };
}

// Kind and file name are set apart, so a row can break one rule and keep the other: "b.gif" as an
// image passes the kind check and is refused for its name.
MediaReference picture(std::string file, MediaKind kind = MediaKind::image)
{
    return { std::move(file), kind, MediaFit::fill };
}

// The reason validation gives, or nothing when the look passes.
std::optional<std::string> reason(Look const& look)
{
    try {
        look.validate(sceneIDs, petIDs);
    } catch (ContentError const& error) {
        // Checked with EXPECT, which carries on after a failure, so the reason is still returned
        // and compared. The name is that of the changed look: the row with an empty name expects
        // an empty name in the error.
        EXPECT_EQ(error.kind(), ContentError::Kind::invalidLook);
        EXPECT_EQ(error.name(), look.name);
        return error.reason();
    }
    return std::nullopt;
}

// The ids run from display-0 to display-(count - 1) and differ, so the map holds exactly count
// entries. Desktop backdrops need no known id, which leaves the number of entries as the one thing
// that can fail.
std::map<std::string, Backdrop> displays(int count)
{
    std::map<std::string, Backdrop> result;
    for (int i = 0; i < count; ++i)
        result.emplace("display-" + std::to_string(i), Backdrop::desktop());
    return result;
}

}

TEST(LookValidation, ReasonsInRuleOrder)
{
    struct Case {
        char const* name;
        // A std::function and not a plain function pointer, since some rows capture longName.
        std::function<void(Look&)> change;
        // An empty optional stands for a look that passes.
        std::optional<std::string> reason;
    };
    // One character over the limit of 100 for ids and originals. The rows hold it by reference, so
    // it must outlive the table.
    std::string const longName(101, 'x');
    // Where a row breaks two rules, the expected reason is that of the rule checked first: the
    // original before the name, a slide's kind before a later slide's file name. The id of 50 "a"
    // and 50 "é" is 100 characters but 150 bytes in UTF-8, so it passes only if characters are
    // counted. NaN compares false with both ends of a range, so the timing check has to accept
    // what lies inside and refuse the rest. An empty display id passes, unlike an empty look id.
    std::vector<Case> const cases {
        { "valid", [](Look&) {}, std::nullopt },
        { "empty id", [](Look& l) { l.id = ""; }, "has an invalid id" },
        { "id of 101", [&](Look& l) { l.id = longName; }, "has an invalid id" },
        { "id of 100 characters, not bytes", [](Look& l) { l.id = std::string(50, 'a') + [] { std::string s; for (int i = 0; i < 50; ++i) s += "\u00e9"; return s; }(); }, std::nullopt },
        { "basedOn before name", [&](Look& l) { l.basedOn = longName; l.name = ""; }, "has an invalid original" },
        { "empty basedOn", [](Look& l) { l.basedOn = ""; }, std::nullopt },
        { "name of 80", [](Look& l) { l.name = std::string(80, 'n'); }, std::nullopt },
        { "name of 81", [](Look& l) { l.name = std::string(81, 'n'); }, "name or summary is too long" },
        { "empty name", [](Look& l) { l.name = ""; }, "name or summary is too long" },
        { "summary of 401", [](Look& l) { l.summary = std::string(401, 's'); }, "name or summary is too long" },
        { "16 display backdrops", [](Look& l) { l.displayBackdrops = displays(16); }, std::nullopt },
        { "17 display backdrops before their check", [](Look& l) {
             l.displayBackdrops = displays(17);
             // Replaces an entry that exists, so the count stays at 17. The look now breaks both
             // the limit and the scene rule, and the limit must win.
             l.displayBackdrops["display-0"] = Backdrop::scene("gone");
         }, "has too many display overrides" },
        { "17 display effects", [](Look& l) { for (int i = 0; i < 17; ++i) l.displayEffects["d" + std::to_string(i)] = {}; }, "has too many display overrides" },
        { "unknown scene", [](Look& l) { l.backdrop = Backdrop::scene("gone"); }, "uses a scene this version of Tavras doesn't have" },
        { "scene without id", [](Look& l) { l.backdrop = Backdrop { .kind = Backdrop::Kind::scene }; }, "uses a scene this version of Tavras doesn't have" },
        { "desktop", [](Look& l) { l.backdrop = Backdrop::desktop(); }, std::nullopt },
        { "media without file", [](Look& l) { l.backdrop = Backdrop { .kind = Backdrop::Kind::media }; }, "has a media backdrop without a file" },
        { "media audio", [](Look& l) { l.backdrop = Backdrop::ofMedia(picture("a.mp3", MediaKind::audio)); }, "has a backdrop that isn't a picture or video" },
        { "media unsafe", [](Look& l) { l.backdrop = Backdrop::ofMedia(picture("../a.png")); }, "refers to a file that isn't allowed: ../a.png" },
        { "media video", [](Look& l) { l.backdrop = Backdrop::ofMedia(picture("a.mov", MediaKind::video)); }, std::nullopt },
        { "empty slideshow", [](Look& l) { l.backdrop = Backdrop::slideshow({}, 20); }, "a slideshow needs 1 to 200 pictures" },
        { "slideshow without slides", [](Look& l) { l.backdrop = Backdrop { .kind = Backdrop::Kind::slideshow }; }, "a slideshow needs 1 to 200 pictures" },
        { "201 slides", [](Look& l) { l.backdrop = Backdrop::slideshow(std::vector(201, picture("a.png")), 20); }, "a slideshow needs 1 to 200 pictures" },
        { "200 slides", [](Look& l) { l.backdrop = Backdrop::slideshow(std::vector(200, picture("a.png")), 20); }, std::nullopt },
        { "4 seconds", [](Look& l) { l.backdrop = Backdrop::slideshow({ picture("a.png") }, 4); }, "slideshow timing must be 5 to 600 seconds" },
        { "NaN seconds", [](Look& l) { l.backdrop = Backdrop::slideshow({ picture("a.png") }, std::nan("")); }, "slideshow timing must be 5 to 600 seconds" },
        { "no seconds", [](Look& l) { l.backdrop = Backdrop { .kind = Backdrop::Kind::slideshow, .slides = std::vector { picture("a.png") } }; }, std::nullopt },
        { "video slide", [](Look& l) { l.backdrop = Backdrop::slideshow({ picture("a.mov", MediaKind::video), picture("../b") }, 20); }, "slideshows show pictures only" },
        { "bad second slide", [](Look& l) { l.backdrop = Backdrop::slideshow({ picture("a.png"), picture("b.gif", MediaKind::image) }, 20); },
            "refers to a file that isn't allowed: b.gif" },
        { "display id of 65", [](Look& l) { l.displayBackdrops[std::string(65, 'd')] = Backdrop::desktop(); }, "has an invalid display id" },
        { "display backdrop checked", [](Look& l) { l.displayBackdrops["a"] = Backdrop::scene("gone"); }, "uses a scene this version of Tavras doesn't have" },
        { "effect display id of 65", [](Look& l) { l.displayEffects[std::string(65, 'd')] = {}; }, "has an invalid display id" },
        { "effect display id of 64", [](Look& l) { l.displayEffects[std::string(64, 'd')] = {}; }, std::nullopt },
        { "empty display id", [](Look& l) { l.displayEffects[""] = {}; }, std::nullopt },
        { "duplicate effect", [](Look& l) { l.effects = { { EffectKind::snow, 0.3 }, { EffectKind::snow, 0.8 } }; }, "lists an effect twice" },
        { "base list first", [](Look& l) {
             // Three faults at once: an intensity of 2, snow listed twice, and an intensity of 5
             // in a display's list. The duplicate is expected, so it has to be found before the
             // intensity of even the first effect is judged.
             l.effects = { { EffectKind::snow, 2 }, { EffectKind::snow, 0.8 } };
             l.displayEffects["a"] = { { EffectKind::rain, 5 } };
         }, "lists an effect twice" },
        { "intensity ends", [](Look& l) { l.effects = { { EffectKind::rain, 1 }, { EffectKind::fog, 0 } }; }, std::nullopt },
        { "intensity above", [](Look& l) { l.effects = { { EffectKind::rain, 1.0001 } }; }, "has an effect intensity outside 0–1" },
        { "intensity below in a display", [](Look& l) { l.displayEffects["a"] = { { EffectKind::rain, -0.1 } }; }, "has an effect intensity outside 0–1" },
        { "unknown pet", [](Look& l) { l.companion = CompanionChoice::builtIn("rex", "Rex", {}); }, "uses an unknown companion" },
        { "known pet", [](Look& l) { l.companion = CompanionChoice::builtIn("mochi", "Mochi", {}); }, std::nullopt },
        { "trail ends", [](Look& l) { l.cursorTrail = CursorTrail { .size = 0.5, .amount = 1 }; }, std::nullopt },
        { "trail size", [](Look& l) { l.cursorTrail = CursorTrail { .size = 2.01 }; }, "has a cursor trail size or amount out of range" },
        { "trail amount", [](Look& l) { l.cursorTrail = CursorTrail { .amount = -0.01 }; }, "has a cursor trail size or amount out of range" },
        { "clock size", [](Look& l) {
             l.clock = DesktopClock {};
             // The clock has to be set first: writing through an empty optional is undefined.
             l.clock->size = 0.4;
         }, "has a clock size out of range" },
        { "click size", [](Look& l) { l.clickEffect = ClickEffect { .size = 2.5 }; }, "has a click effect size out of range" },
        { "gradient without first", [](Look& l) { l.dockDecoration = DockDecoration { .tint2 = RGBAColor::white }; }, "has a Dock gradient without its first colour" },
        { "first without gradient", [](Look& l) { l.dockDecoration = DockDecoration { .tint = RGBAColor::white }; }, std::nullopt },
        { "menu bar intensity", [](Look& l) { l.menuBarDecoration = MenuBarDecoration { .intensity = 1.5 }; }, "has a menu bar decoration intensity outside 0–1" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh look for each row, so no change carries over to the next.
        Look look = valid();
        c.change(look);
        EXPECT_EQ(reason(look), c.reason);
    }
}

TEST(LookValidation, DescribesTheLookByItsName)
{
    Look look = valid();
    look.id = "";
    look.name = "Blue Hour Pines";
    try {
        look.validate(sceneIDs, petIDs);
        // Returns from the test, so a look that passes is reported as such.
        FAIL() << "validated";
    } catch (ContentError const& error) {
        // The message puts the quoted name before the bare reason and a full stop after it. The id
        // is empty here, and the look is still described by its name.
        EXPECT_STREQ(error.what(), "\"Blue Hour Pines\" has an invalid id.");
        EXPECT_EQ(error, ContentError::invalidLook("Blue Hour Pines", "has an invalid id"));
    }
}
