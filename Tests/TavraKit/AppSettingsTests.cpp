/*
 * Checks the settings record from stored JSON to the operations that change it. The helpers turn
 * JSON text into a record and back, with a fixed home folder and region in place of the machine's
 * own. The first tests cover decoding: defaults for missing or wrong values, limits, filtered
 * lists and the conversion of former keys, followed by round trips. The AppSettingsOperations
 * tests then work on records in memory, where switches, looks, sounds and dock slots must stay
 * consistent with each other. Each test builds its own records, so no order between tests is
 * needed.
 */
#include "TavraKit/AppSettings.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/Widgets/DockRowWidgets.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tavras;

namespace {

// The fixed home is what the icon folder cases are measured against: only paths below /Users/ana
// can pass. The region stays empty unless a test of the hemisphere supplies one.
UserFacts facts(std::optional<std::string> region = std::nullopt)
{
    return { [] { return std::string("/Users/ana"); }, [region] { return region; } };
}

AppSettings read(std::string const& json)
{
    auto const value = platform::Json::parse(json);
    return AppSettings::decode(platform::Decoder(value), facts());
}

platform::Json written(AppSettings const& settings)
{
    return platform::toJson(settings);
}

// Joins copies with commas and adds no brackets, so callers wrap the result themselves. A count of
// 0 gives an empty string, and every copy carries the same ID.
std::string repeated(std::string const& element, int count)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + element;
    return list;
}

std::string countdownJSON(int i)
{
    return R"({"id":"c)" + std::to_string(i) + R"(","title":"Trip","date":800000000})";
}

// The number goes into both the ID and the index, so a test can tell from the last slot which
// entries survived a limit.
std::string slotJSON(int i)
{
    return R"({"id":"w)" + std::to_string(i) + R"(","kind":"clock","span":1,"index":)" + std::to_string(i) + "}";
}

}

TEST(AppSettings, DefaultRecordWritesItsKeysInOrderAndReadsBackEqual)
{
    AppSettings const fresh;
    auto const json = written(fresh);
    std::vector<std::string> keys;
    for (auto const& [key, value] : json.items())
        keys.push_back(key);
    // Compared as a vector, so a moved key fails just like a missing one. Optional values that are
    // empty, such as alertSound, weatherPlace or cursorTrail, write no key and are therefore
    // absent here. A new key that is written by default has to be added at its place.
    std::vector<std::string> const expected { "activeLookID", "isSceneEnabled", "wallpaperEnabled", "petEnabled", "petSize", "petEnergy",
        "saveEnergyInLowPowerMode", "pauseOnBattery", "menuBarTintEnabled", "menuBarDecorationEnabled", "tavrasDockOn", "tavrasDockOnMacDefault",
        "tavrasDock", "tavrasDockWidgets", "tavrasDockIcons", "appIcons", "iconsAcrossMac", "appIcon", "soundVolume", "soundsLeftScenes",
        "usesTavrasSounds", "usesTavrasAppearance", "extraIconFolders", "screenSaverEnabled", "autoSwitch", "weatherEnabled", "petCareEnabled",
        "petHome", "companionSpots", "homeSpots", "notchDecorationEnabled", "dockDecorationEnabled", "petReactionsEnabled", "focusDimEnabled",
        "focusDimAmount", "countdowns", "focusTimer", "widgets", "moments", "launcher", "quickActions", "windowTools", "converterWheel", "clipboard", "quickToggles", "menuBarReadout", "menuHotKey",
        "lidMoments" };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(read(json.dump()), fresh) << json.dump() << "\n" << written(read(json.dump())).dump();
    // Missing keys take the same values as a freshly built record, so the defaults used in
    // decoding and in construction must be changed together.
    EXPECT_EQ(read("{}"), fresh);
}

TEST(AppSettings, ReadingFailsOnlyForWhatIsNoObject)
{
    for (auto const* text : { "[]", "\"settings\"", "3", "null" }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(read(text), platform::DecodingError);
    }
    // Every key of the wrong type falls back instead.
    auto const json = written(AppSettings {});
    // Strings become the number 17 and everything else becomes a string, so each key of the
    // default record gets a type it cannot use. One bad value must not cost the user the rest of
    // the settings, which is why only the outermost type may throw.
    platform::Json broken = platform::Json::object();
    for (auto const& [key, value] : json.items())
        broken[key] = value.is_string() ? platform::Json(17) : platform::Json("wrong");
    EXPECT_EQ(read(broken.dump()), AppSettings {});
}

TEST(AppSettings, StoredFormsReadAsValidRecords)
{
    struct Case {
        char const* name;
        std::string json;
        // Type-erased because each row passes its own generic lambda, and no two lambdas share a
        // type.
        std::function<void(AppSettings const&)> check;
    };
    std::vector<Case> const cases {
        { "volume above one", R"({"soundVolume":3,"focusDimAmount":0})",
            [](auto const& s) {
                // Out-of-range numbers move to the nearest limit instead of falling back to the
                // default. The volume runs from 0 to 1 and the dim amount from 0.1 to 0.8, so 3
                // becomes 1 and 0 becomes 0.1.
                EXPECT_EQ(s.soundVolume, 1);
                EXPECT_EQ(s.focusDimAmount, 0.1);
            } },
        { "volume below zero", R"({"soundVolume":-2,"focusDimAmount":1})",
            [](auto const& s) {
                EXPECT_EQ(s.soundVolume, 0);
                EXPECT_EQ(s.focusDimAmount, 0.8);
            } },
        { "focus timer clamped", R"({"focusTimer":{"workMinutes":0,"breakMinutes":500,"longBreakMinutes":500,"sessionsBeforeLongBreak":40}})",
            [](auto const& s) {
                // Each field has its own limits: 0 work minutes rise to 1, while 500 break minutes
                // fall to 60 and 500 long break minutes to 120. Clamping needs a complete object.
                // With workMinutes alone, as two rows further on, the whole timer falls back to
                // its defaults and the 500 is not turned into 180.
                EXPECT_EQ(s.focusTimer.workMinutes, 1);
                EXPECT_EQ(s.focusTimer.breakMinutes, 60);
                EXPECT_EQ(s.focusTimer.longBreakMinutes, 120);
                EXPECT_EQ(s.focusTimer.sessionsBeforeLongBreak, 12);
            } },
        { "focus timer too long", R"({"focusTimer":{"workMinutes":500,"breakMinutes":5,"longBreakMinutes":15,"sessionsBeforeLongBreak":4}})",
            [](auto const& s) { EXPECT_EQ(s.focusTimer.workMinutes, 180); } },
        { "focus timer incomplete", R"({"focusTimer":{"workMinutes":500}})", [](auto const& s) { EXPECT_EQ(s.focusTimer, FocusTimerSettings {}); } },
        { "app icon text", R"({"appIcon":"rocket"})", [](auto const& s) { EXPECT_EQ(s.appIcon, "logo"); } },
        { "custom app icon", R"({"appIcon":"custom","appIconFile":"me.png"})",
            [](auto const& s) {
                EXPECT_EQ(s.appIcon, "custom");
                EXPECT_EQ(s.appIconFile, "me.png");
            } },
        { "unsafe app icon file", R"({"appIconFile":"../me.png"})", [](auto const& s) { EXPECT_FALSE(s.appIconFile); } },
        { "crop clamped", R"({"appIconCrop":{"x":0.9,"y":0,"width":0.5,"height":0.001}})",
            [](auto const& s) {
                // The position gives way to the size: 0.9 + 0.5 would end at 1.4, so x moves back
                // to 0.5 and the crop ends at 1. The height of 0.001 is raised to the minimum of
                // 0.02.
                ASSERT_TRUE(s.appIconCrop);
                EXPECT_DOUBLE_EQ(s.appIconCrop->x, 0.5);
                EXPECT_DOUBLE_EQ(s.appIconCrop->height, 0.02);
            } },
        { "empty screen saver look", R"({"screenSaverLookID":""})", [](auto const& s) { EXPECT_FALSE(s.screenSaverLookID); } },
        { "toggles deduplicated in fixed order", R"({"quickToggles":["soundOutput","teleport","keepAwake","keepAwake"]})",
            [](auto const& s) { EXPECT_EQ(s.quickToggles, (std::vector { QuickToggle::keepAwake, QuickToggle::soundOutput })); } },
        { "no toggles", R"({"quickToggles":[]})", [](auto const& s) { EXPECT_TRUE(s.quickToggles.empty()); } },
        { "countdowns read one by one", R"({"countdowns":[{"id":5},)" + repeated(countdownJSON(1), 12) + "]}",
            [](auto const& s) { EXPECT_EQ(s.countdowns.size(), 10u); } },
        { "invalid countdown dropped", R"({"countdowns":[{"id":"","title":"x","date":0}, )" + countdownJSON(2) + "]}",
            [](auto const& s) {
                // A bad entry is dropped alone and the rest of the list survives. In the row
                // above, the entry with a numeric ID is skipped and the twelve valid ones are cut
                // to ten. Those twelve share the ID "c1", so equal IDs are not merged.
                ASSERT_EQ(s.countdowns.size(), 1u);
                EXPECT_EQ(s.countdowns[0].id, "c2");
            } },
        { "dock apps of an older version without a switch", R"({"tavrasDockApps":[]})",
            [](auto const& s) { EXPECT_FALSE(s.tavrasDockEnabled); } },
        { "older Tavras Dock style", R"({"tavrasDockApps":[],"dockStyle":"tavrasDock"})",
            [](auto const& s) { EXPECT_TRUE(s.tavrasDockEnabled); } },
        { "older switch on", R"({"tavrasDockApps":[],"tavrasDockEnabled":true})", [](auto const& s) { EXPECT_TRUE(s.tavrasDockEnabled); } },
        { "older switch off without apps", R"({"tavrasDockEnabled":false})", [](auto const& s) { EXPECT_TRUE(s.tavrasDockEnabled); } },
        { "current switch wins", R"({"tavrasDockOn":false,"dockStyle":"tavrasDock"})", [](auto const& s) { EXPECT_FALSE(s.tavrasDockEnabled); } },
        { "alert sound turns sounds on", R"({"alertSound":"chime"})",
            [](auto const& s) {
                // The JSON has no key for usesTavrasSounds. The stored alert sound by itself turns
                // it on, unless the former alert switch says otherwise, as in the next row.
                EXPECT_EQ(s.alertSound, AlertSoundKind::chime);
                EXPECT_TRUE(s.usesTavrasSounds);
            } },
        { "former alert switch off", R"({"alertSound":"chime","alertSoundEnabled":false})",
            [](auto const& s) {
                // The former switch wins over the stored sound: the choice is cleared, and so
                // nothing is left to turn the sounds on.
                EXPECT_FALSE(s.alertSound);
                EXPECT_FALSE(s.usesTavrasSounds);
                EXPECT_FALSE(s.formerAlertSoundOn);
            } },
        { "former sound switches on", R"({"soundsEnabled":true,"alertSoundEnabled":true})",
            [](auto const& s) {
                EXPECT_TRUE(s.formerBackgroundSoundOn);
                EXPECT_TRUE(s.formerAlertSoundOn);
            } },
        { "appearance: both former switches off", R"({"appearanceEnabled":false,"folderIconsEnabled":false})",
            [](auto const& s) { EXPECT_FALSE(s.usesTavrasAppearance); } },
        { "appearance: one former switch on", R"({"appearanceEnabled":false,"folderIconsEnabled":true})",
            [](auto const& s) { EXPECT_TRUE(s.usesTavrasAppearance); } },
        { "appearance: one former switch missing", R"({"appearanceEnabled":false})", [](auto const& s) { EXPECT_TRUE(s.usesTavrasAppearance); } },
        { "notch alone keeps the menu bar", R"({"menuBarTintEnabled":false,"menuBarDecorationEnabled":false,"notchDecorationEnabled":true})",
            [](auto const& s) {
                // A lone notch counts as using the menu bar, and reading then turns the other two
                // parts back on. With all three off, as in the next row, they stay off.
                EXPECT_TRUE(s.menuBarTintEnabled);
                EXPECT_TRUE(s.menuBarDecorationEnabled);
            } },
        { "menu bar all off", R"({"menuBarTintEnabled":false,"menuBarDecorationEnabled":false,"notchDecorationEnabled":false})",
            [](auto const& s) { EXPECT_FALSE(s.usesTavrasMenuBar()); } },
        { "former quote", R"({"quoteEnabled":true})",
            [](auto const& s) {
                // The old switch becomes a real widget under a fixed ID. This happens only while
                // no widgets are stored: the next row has an empty instances list, and the quote
                // is not added, so a removed quote does not come back on the next read.
                ASSERT_EQ(s.widgets.instances.size(), 1u);
                EXPECT_EQ(s.widgets.instances[0].id(), "migrated-quote");
                EXPECT_EQ(s.widgets.instances[0].kind(), WidgetKind::quote);
                EXPECT_TRUE(s.widgets.isOnGrid);
            } },
        { "former quote with widgets stored", R"({"quoteEnabled":true,"widgets":{"instances":[]}})",
            [](auto const& s) { EXPECT_TRUE(s.widgets.instances.empty()); } },
        { "former notes", R"({"desktopNotes":[{"id":"n1","text":"milk","x":0.2,"y":0.3},{"id":4}]})",
            [](auto const& s) {
                // The second note has a numeric ID and is dropped without taking the first one
                // with it.
                ASSERT_EQ(s.widgets.instances.size(), 1u);
                EXPECT_EQ(s.widgets.instances[0].kind(), WidgetKind::note);
                EXPECT_EQ(s.widgets.instances[0].text(), "milk");
            } },
        { "trail too big, click too small",
            R"({"cursorTrail":{"kind":"hearts","color":"#FF0000FF","size":3,"amount":0.5},"clickEffect":{"kind":"stars","color":"#FF0000FF","size":0.4}})",
            [](auto const& s) {
                // Unlike the volume, these effects are not clamped. A size of 3 or 0.4 discards
                // the whole effect, while size 2 with amount 0 is accepted in the next row.
                EXPECT_FALSE(s.cursorTrail);
                EXPECT_FALSE(s.clickEffect);
            } },
        { "trail in range", R"({"cursorTrail":{"kind":"hearts","color":"#FF0000FF","size":2,"amount":0}})",
            [](auto const& s) { EXPECT_TRUE(s.cursorTrail); } },
        { "icon folders inside home",
            R"({"extraIconFolders":["/Users/ana/Work","/Users/bob/Work","/Users/ana/../bob","/Users/ana/x/..","/Users/ana"]})",
            [](auto const& s) { EXPECT_EQ(s.extraIconFolders, std::vector<std::string> { "/Users/ana/Work" }); } },
        { "sixty icon folders", R"({"extraIconFolders":[)" + repeated("\"/Users/ana/Work\"", 60) + "]}",
            [](auto const& s) { EXPECT_EQ(s.extraIconFolders.size(), 50u); } },
        { "dock icons filtered",
            R"({"tavrasDockIcons":{"/Applications/A.app":"a.png","Applications/B.app":"b.png","/Applications/C.app":".c.png","/Applications/D.app":"d..png","/Applications/E.app":"é.png","/x/../F.app":"f.png"}})",
            [](auto const& s) { EXPECT_EQ(s.tavrasDockIcons, (std::map<std::string, std::string> { { "/Applications/A.app", "a.png" } })); } },
        { "twenty-five slots", R"({"tavrasDockWidgets":[)" + repeated(slotJSON(1), 0) + [] {
              // Builds slots w0 to w24, each with its own ID, so that the check can see which end
              // of the list was cut.
              std::string list;
              for (int i = 0; i < 25; ++i)
                  list += (i ? "," : "") + slotJSON(i);
              return list;
          }() + "]}",
            [](auto const& s) {
                // The first twenty are kept in their stored order, which makes w19 the last one.
                ASSERT_EQ(s.tavrasDockWidgets.size(), 20u);
                EXPECT_EQ(s.tavrasDockWidgets.back().id, "w19");
            } },
        { "row widget without a slot gets one past the limit",
            R"({"widgets":{"instances":[{"id":"row-clock","kind":"clock","size":"medium","design":"analog","row":true}]},"tavrasDockWidgets":[)"
                + [] {
                      std::string list;
                      for (int i = 0; i < 25; ++i)
                          list += (i ? "," : "") + slotJSON(i);
                      return list;
                  }()
                + "]}",
            [](auto const& s) {
                // The stored list is cut to 20 first and the slot for the row widget is added
                // afterwards, giving 21. In the other order the cut would remove the new slot
                // again and leave the widget without a place. The slot takes span 2 from the
                // medium size, and index 1000 puts it after the stored ones.
                ASSERT_EQ(s.tavrasDockWidgets.size(), 21u);
                EXPECT_EQ(s.tavrasDockWidgets.back(), (TavrasDockWidgetSlot { "row-clock", "clock", 2, 1000 }));
            } },
        { "companion spots filtered",
            R"({"companionSpots":{"a":{"x":0.5,"y":0.5},"b":{"x":1.5,"y":0.5},"c":"nonsense","d":{"x":0,"y":1,"display":")"
                + std::string(65, 'd') + R"("}},"homeSpots":[]})",
            [](auto const& s) {
                // Only "a" passes: "b" has x at 1.5, outside 0 to 1, "c" is no object, and "d"
                // names a display with 65 characters. An array where homeSpots expects an object
                // gives an empty map.
                EXPECT_EQ(s.companionSpots.size(), 1u);
                EXPECT_TRUE(s.companionSpots.contains("a"));
                EXPECT_TRUE(s.homeSpots.empty());
            } },
        { "weather place invalid", R"({"weatherPlace":{"name":"Nowhere","latitude":120,"longitude":0}})",
            [](auto const& s) { EXPECT_FALSE(s.weatherPlace); } },
        { "mirrored Mac Dock values dropped", R"({"tavrasDock":{"iconSize":40,"autohide":true,"roundness":0.3}})",
            [](auto const& s) {
                // Dropped even though 40 and true are values of the right type, while roundness
                // from the same object is kept.
                EXPECT_FALSE(s.tavrasDock.iconSize);
                EXPECT_FALSE(s.tavrasDock.autohide);
                EXPECT_EQ(s.tavrasDock.roundness, 0.3);
            } },
        { "removed built-in companion replaced", R"({"companion":{"builtInID":"boo","name":"Boo"}})",
            [](auto const& s) {
                // The name follows the replacement, so the stored "Boo" does not stay on the new
                // companion. In the next row a name of 41 characters discards the whole companion.
                ASSERT_TRUE(s.companion);
                EXPECT_EQ(s.companion->builtInID, "mochi");
                EXPECT_EQ(s.companion->name, "Mochi");
            } },
        { "companion with a problem", R"({"companion":{"builtInID":"mochi","name":")" + std::string(41, 'n') + R"("}})",
            [](auto const& s) { EXPECT_FALSE(s.companion); } },
        { "converter wheel", R"({"converterWheel":{"enabled":true}})", [](auto const& s) { EXPECT_TRUE(s.converterWheel.enabled); } },
        { "lid animation under its key", R"({"lidMoments":{"lidAnimation":"dim"}})",
            [](auto const& s) { EXPECT_EQ(s.lidAnimation.animation, LidAnimation::dim); } },
    };
    // A failed ASSERT inside a check returns only from that lambda, so the remaining cases still
    // run, and the trace names the case that failed.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(read(c.json));
    }
}

TEST(AppSettings, FormerKeysAreNotWrittenAgain)
{
    auto const older = read(R"({"soundsEnabled":true,"alertSoundEnabled":true,"quoteEnabled":true,"tavrasDockApps":[]})");
    auto const json = written(older);
    for (auto const* former : { "soundsEnabled", "alertSoundEnabled", "quoteEnabled", "tavrasDockApps", "tavrasDockEnabled" })
        EXPECT_FALSE(json.contains(former)) << former;
    auto const again = read(json.dump());
    EXPECT_FALSE(again.formerBackgroundSoundOn);
    // The older record had a list of dock apps but no switch, which reads as off. With that list
    // gone the default would be on, so false here proves that the decision was saved under the
    // current key.
    EXPECT_FALSE(again.tavrasDockEnabled);
    // The migrated quote is now stored as an ordinary widget, so the second read neither loses nor
    // doubles it.
    EXPECT_EQ(again.widgets.instances, older.widgets.instances);

    // The former switches take part in equality although they are never written.
    AppSettings a, b;
    // Two records can thus write the same JSON and still differ. A comparison of records notices a
    // pending former switch that a comparison of their JSON would miss.
    b.formerAlertSoundOn = true;
    EXPECT_NE(a, b);
    EXPECT_EQ(written(a), written(b));
}

TEST(AppSettings, WrittenRecordReadsBackEqual)
{
    // Fills optional values that the default record leaves out of its JSON, which the default
    // round trip cannot cover. It uses no former keys, since those are not written and the records
    // would differ after reading back.
    AppSettings s = read(R"({"alertSound":"bell","appIconFile":"me.png","appIconCrop":{"x":0,"y":0,"width":1,"height":1},
        "screenSaverLookID":"builtin.x","everyFolderScope":"wholeHome","weatherPlace":{"name":"Hobart","latitude":-42.9,"longitude":147.3},
        "cursorTrail":{"kind":"sakura","color":"#FF00FFFF","size":1,"amount":1},"clickEffect":{"kind":"zap","color":"#00FF00FF","size":1},
        "countdowns":[{"id":"c","title":"Trip","date":800000000}],"extraIconFolders":["/Users/ana/Pictures"],
        "companionSpots":{"builtin.x":{"x":0.2,"y":0.1,"display":"main"}},"tavrasDockIcons":{"/Applications/A.app":"a.png"}})");
    auto const json = written(s);
    EXPECT_EQ(read(json.dump()), s);
    EXPECT_TRUE(json.contains("weatherPlace"));
    EXPECT_TRUE(json.contains("everyFolderScope"));
}

TEST(AppSettingsOperations, ResetKeepsNothingButGivesWidgetsATheme)
{
    AppSettings changed;
    changed.activeLookID = "mine";
    changed.soundVolume = 0.9;
    auto const reset = AppSettings::reset(changed);
    AppSettings expected;
    // The theme is the only difference from a new record. The changed look and volume must both be
    // gone.
    expected.widgets.theme = WidgetTheme { WidgetTheme::defaultAccent, std::nullopt };
    EXPECT_EQ(reset, expected);
}

TEST(AppSettingsOperations, Switches)
{
    AppSettings s;
    s.setUsesTavrasMenuBar(false);
    // Any one of the three parts is enough for the menu bar to count as used, so switching it off
    // has to clear the notch as well.
    s.notchDecorationEnabled = true;
    EXPECT_TRUE(s.usesTavrasMenuBar());
    s.setUsesTavrasMenuBar(false);
    EXPECT_FALSE(s.menuBarTintEnabled || s.menuBarDecorationEnabled || s.notchDecorationEnabled);

    // The Mac default look has a switch of its own, which starts off, while other looks follow
    // tavrasDockEnabled, which starts on.
    std::string const macDefault(AppSettings::macDefaultLookID);
    EXPECT_FALSE(s.usesTavrasDock(macDefault));
    EXPECT_TRUE(s.usesTavrasDock("builtin.pines"));
    // Starts with both switches off, so turning the dock on for the Mac default look has to set
    // both. Turning it off there clears only tavrasDockOnMacDefault, and the other looks keep
    // their dock.
    s.tavrasDockEnabled = false;
    s.setUsesTavrasDock(true, macDefault);
    EXPECT_TRUE(s.tavrasDockEnabled && s.tavrasDockOnMacDefault);
    s.setUsesTavrasDock(false, macDefault);
    EXPECT_TRUE(s.tavrasDockEnabled);
    EXPECT_FALSE(s.tavrasDockOnMacDefault);
    s.setUsesTavrasDock(false, "mine");
    EXPECT_FALSE(s.usesTavrasDock("mine"));

    s.setUsesTavrasBackgrounds(false);
    EXPECT_FALSE(s.wallpaperEnabled);
}

TEST(AppSettingsOperations, ShownPartsFollowTheirSwitches)
{
    Look look;
    look.formerAlertSound = AlertSoundKind::pop;
    look.notch = NotchDecoration {};
    look.dockDecoration = DockDecoration {};
    look.appearance = SystemAppearance {};
    AppSettings s;
    s.alertSound = AlertSoundKind::bell;
    // A chosen sound stays silent until usesTavrasSounds is on. After that the bell from the
    // settings is used and not the pop stored in the look.
    EXPECT_FALSE(s.shownAlertSound());
    s.usesTavrasSounds = true;
    EXPECT_EQ(s.shownAlertSound(), AlertSoundKind::bell);
    EXPECT_TRUE(s.shownNotch(look));
    EXPECT_TRUE(s.shownAppearance(look));
    // The look keeps its parts throughout. Only the switches change, so the empty results come
    // from them and not from missing data.
    s.notchDecorationEnabled = false;
    s.dockDecorationEnabled = false;
    s.usesTavrasAppearance = false;
    EXPECT_FALSE(s.shownNotch(look));
    EXPECT_FALSE(s.shownDockDecoration(look));
    EXPECT_FALSE(s.shownAppearance(look));
    EXPECT_EQ(s.shownIcons(look), AppIconSettings {});
}

TEST(AppSettingsOperations, Hemisphere)
{
    struct Case {
        std::optional<double> latitude;
        std::optional<std::string> region;
        AutoSwitch::Hemisphere expected;
    };
    // A known latitude decides before the region does: 0 with "AU" is north, so the equator counts
    // as north, and -33 with "DE" is south. Without a latitude the region is matched regardless of
    // case, and with neither the answer is north.
    std::vector<Case> const cases {
        { 0.0, "AU", AutoSwitch::Hemisphere::north },
        { -33.0, "DE", AutoSwitch::Hemisphere::south },
        { std::nullopt, std::nullopt, AutoSwitch::Hemisphere::north },
        { std::nullopt, "au", AutoSwitch::Hemisphere::south },
        { std::nullopt, "DE", AutoSwitch::Hemisphere::north },
    };
    for (auto const& c : cases) {
        AppSettings s;
        // The place is set only when a latitude is given, otherwise the rows for the region would
        // never reach it.
        if (c.latitude)
            s.weatherPlace = WeatherPlace { "Here", *c.latitude, 0 };
        EXPECT_EQ(s.hemisphere(facts(c.region)), c.expected) << c.region.value_or("-");
    }
}

TEST(AppSettingsOperations, TakeSoundsOnce)
{
    Look look;
    look.formerSound = AmbientSound::builtIn(AmbienceKind {}, 0.5);
    look.formerAlertSound = AlertSoundKind::coin;
    AppSettings s;
    s.formerBackgroundSoundOn = true;
    s.soundVolume = 0.8;
    s.takeSounds(look);
    // The volume of the look's sound is folded into the setting: 0.8 * 0.5 = 0.4. The coin is not
    // taken over because formerAlertSoundOn is still false.
    EXPECT_DOUBLE_EQ(s.soundVolume, 0.4);
    EXPECT_TRUE(s.backgroundSound);
    EXPECT_FALSE(s.alertSound);
    EXPECT_TRUE(s.usesTavrasSounds);
    EXPECT_TRUE(s.soundsLeftScenes);
    auto const before = s;
    // Would let the coin through if the sounds were taken again. soundsLeftScenes is already set,
    // so the second call changes nothing. Without that guard the volume would also shrink on each
    // call, here from 0.4 to 0.2.
    s.formerAlertSoundOn = true;
    s.takeSounds(look);
    EXPECT_FALSE(s.alertSound);
    EXPECT_DOUBLE_EQ(s.soundVolume, before.soundVolume);
}

TEST(AppSettingsOperations, ForgettingAndReplacingLooks)
{
    AppSettings s;
    s.activeLookID = "builtin.scene-pines";
    s.screenSaverLookID = "builtin.gone";
    s.autoSwitch.nightLookID = "builtin.gone";
    s.autoSwitch.dayLookID = "mine";
    QuickAction action;
    action.id = "a";
    // One step with the look that goes away, one without any look and one with a look that stays,
    // so the test can tell removing a step from replacing its value.
    action.steps = { QuickStep::withText(QuickStep::Kind::switchScene, "builtin.gone"), QuickStep::plain(QuickStep::Kind::startFocus),
        QuickStep::withText(QuickStep::Kind::switchScene, "mine") };
    s.quickActions.actions = { action };

    // Works on a copy, and s keeps its old IDs for the checks further down. A step that switches
    // to the forgotten look is removed as a whole, so "mine" moves from index 2 to index 1.
    auto const forgot = s.forgettingLook("builtin.gone");
    EXPECT_FALSE(forgot.screenSaverLookID);
    EXPECT_FALSE(forgot.autoSwitch.nightLookID);
    ASSERT_EQ(forgot.quickActions.actions[0].steps.size(), 2u);
    EXPECT_EQ(forgot.quickActions.actions[0].steps[1].value, "mine");
    // The active look is left as it is, even when it is the one being forgotten. Choosing another
    // is up to the caller.
    EXPECT_EQ(s.forgettingLook(s.activeLookID).activeLookID, s.activeLookID);

    // The argument lists the built-in looks that exist. With none listed, each missing "builtin."
    // ID turns into the Mac default, while "mine" is kept although it is not listed either. Steps
    // are replaced in place here, so their indexes do not move.
    auto const none = s.replacingRemovedLooks({});
    EXPECT_EQ(none.activeLookID, "builtin.mac-default");
    EXPECT_EQ(none.screenSaverLookID, "builtin.mac-default");
    EXPECT_EQ(none.autoSwitch.nightLookID, "builtin.mac-default");
    EXPECT_EQ(none.autoSwitch.dayLookID, "mine");
    EXPECT_EQ(none.quickActions.actions[0].steps[0].value, "builtin.mac-default");
    EXPECT_EQ(none.quickActions.actions[0].steps[2].value, "mine");
    // The old ID "builtin.scene-pines" finds its successor without the "scene-" part, but only if
    // that look is in the list. Above, with an empty list, the same ID became the Mac default.
    EXPECT_EQ(s.replacingRemovedLooks({ "builtin.pines" }).activeLookID, "builtin.pines");
}

TEST(AppSettingsOperations, AdoptDockTiles)
{
    AppSettings s;
    s.tavrasDockWidgets = { { "t1", "tile.nowPlaying", 2, 3 }, { "t2", "tile.nowPlaying", 1, 4 }, { "t3", "tile.weather", 1, 5 },
        { "w", "clock", 1, 6 } };
    s.adoptDockTiles();
    // Both nowPlaying tiles become one slot, which takes index 3 from the first of them and gets
    // span 1 instead of its 2. The weather tile disappears without a widget, and the ordinary
    // clock slot is untouched.
    EXPECT_EQ(s.tavrasDockWidgets,
        (std::vector<TavrasDockWidgetSlot> { { "migrated-nowPlaying", "nowPlaying", 1, 3 }, { "w", "clock", 1, 6 } }));
    ASSERT_EQ(s.widgets.instances.size(), 1u);
    // Slot and widget share this ID, which is what ties the entry in the row to its instance.
    EXPECT_EQ(s.widgets.instances[0].id(), "migrated-nowPlaying");
    EXPECT_TRUE(s.widgets.instances[0].place().isDock());
    EXPECT_EQ(s.widgets.instances[0].design(), WidgetDesign::artwork);

    AppSettings full;
    // Seventy widgets leave no room for another. The old tile is still removed, so no slot remains
    // that points to a widget that was never made.
    for (int i = 0; i < 70; ++i)
        full.widgets.instances.push_back(WidgetInstance::make("c" + std::to_string(i), WidgetKind::clock));
    full.tavrasDockWidgets = { { "t1", "tile.nowPlaying", 1, 0 } };
    full.adoptDockTiles();
    EXPECT_TRUE(full.tavrasDockWidgets.empty());
    EXPECT_EQ(full.widgets.instances.size(), 70u);
}

TEST(AppSettingsOperations, ReconcileDockRow)
{
    AppSettings s;
    auto rowWidget = [](std::string id, WidgetSize size) {
        return WidgetInstance::make(std::move(id), WidgetKind::clock, size, std::nullopt, std::nullopt, std::nullopt, {}, WidgetPlace::dockRow());
    };
    s.widgets.instances = { rowWidget("a", WidgetSize::small), rowWidget("b", WidgetSize::large), WidgetInstance::make("d", WidgetKind::clock),
        rowWidget("c", WidgetSize::extraLarge) };
    // Passed both as the earlier and as the current slots, so nothing counts as removed. Widget
    // "c" has no slot in either and must get one instead of being deleted.
    std::vector<TavrasDockWidgetSlot> const previous { { "a", "weather", 2, 1 }, { "b", "clock", 3, 2 } };
    s.tavrasDockWidgets = previous;
    s.reconcileDockRow(previous);
    EXPECT_EQ(s.widgets.instances.size(), 4u);
    // Slot "a" takes its kind from the widget, clock instead of weather, but keeps its stored span
    // of 2. Slot "c" is appended with the span for its size and index 1000. Widget "d" is not
    // placed in the dock row and gets no slot.
    EXPECT_EQ(s.tavrasDockWidgets,
        (std::vector<TavrasDockWidgetSlot> { { "a", "clock", 2, 1 }, { "b", "clock", 3, 2 }, { "c", "clock", DockRowWidgets::span(s.widgets.instance("c")->size()), 1000 } }));

    // A slot that was in the previous list and is missing now means that the user took it out, so
    // its widget goes too. "d" has no slot either but survives, since it never belonged to the
    // row.
    s.tavrasDockWidgets.erase(s.tavrasDockWidgets.begin());
    s.reconcileDockRow(previous);
    EXPECT_FALSE(s.widgets.instance("a"));
    EXPECT_TRUE(s.widgets.instance("d"));
    EXPECT_EQ(s.tavrasDockWidgets.size(), 2u);
}
