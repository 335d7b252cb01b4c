/*
 * Turns stored settings into a record and back, and works out which values take effect for a look.
 * Decoding starts from the defaults, overwrites the fields whose keys can be read, then limits,
 * drops or migrates values. Order matters there: the active look id, the sounds and the menu bar
 * switches must be in place before the steps that build on them. Sounds that once belonged to a
 * look are moved over separately by takeSounds, which relies on two flags that decoding sets and
 * encoding leaves out. The shown functions gate values by their switches without erasing anything,
 * and the look replacement functions return changed copies.
 */
#include "TavraKit/AppSettings.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/Lossy.hpp"
#include "TavraKit/MediaReference.hpp"
#include "TavraKit/RemovedLooks.hpp"
#include "TavraKit/Widgets/DockRowWidgets.hpp"
#include "TavraKit/Widgets/WidgetKind.hpp"

#include <algorithm>

namespace tavras {

namespace {

// Keys the older versions wrote; read once for their migrations, never written.
namespace Former {
constexpr std::string_view quoteEnabled = "quoteEnabled";
constexpr std::string_view desktopNotes = "desktopNotes";
constexpr std::string_view dockStyle = "dockStyle";
constexpr std::string_view tavrasDockEnabled = "tavrasDockEnabled";
constexpr std::string_view tavrasDockApps = "tavrasDockApps";
constexpr std::string_view soundsEnabled = "soundsEnabled";
constexpr std::string_view alertSoundEnabled = "alertSoundEnabled";
constexpr std::string_view appearanceEnabled = "appearanceEnabled";
constexpr std::string_view folderIconsEnabled = "folderIconsEnabled";
}

// When the decoder yields nothing, the field keeps what it holds, which during decode is the
// struct's default. A new setting therefore needs only a sensible default to read well from older
// records.
template<class T>
void readOr(platform::Decoder const& d, std::string_view key, T& field)
{
    if (auto value = d.tolerant<T>(key))
        field = std::move(*value);
}

template<class T>
std::optional<T> readOptional(platform::Decoder const& d, std::string_view key)
{
    return d.tolerant<T>(key);
}

// Matches only a ".." with a slash on both sides: "/a/../b" matches, "/a/.." does not. The extra
// icon folders test the ending separately for that reason.
bool containsDotDotSegment(std::string_view path)
{
    return path.find("/../") != std::string_view::npos;
}

// NaN fails both comparisons, so it counts as outside the range.
bool inUnitRange(double value)
{
    return value >= 0 && value <= 1;
}

// Reads one map from look id to position and filters it entry by entry, so one bad spot does not
// cost the others. A missing or unreadable map gives an empty one.
std::map<std::string, CompanionSpot> spotsOnDisplay(platform::Decoder const& d, std::string_view key)
{
    auto const stored = d.tolerant<std::map<std::string, Lossy<CompanionSpot>>>(key);
    std::map<std::string, CompanionSpot> spots;
    if (!stored)
        return spots;
    for (auto const& [look, spot] : presentValues(*stored)) {
        // Keeps ids of up to 200 bytes, display names of up to 64, and positions given as
        // fractions from 0 to 1; an x of 1.2 drops the whole entry and is not pulled back to 1.
        if (look.size() > 200 || (spot.display && spot.display->size() > 64) || !inUnitRange(spot.x) || !inUnitRange(spot.y))
            continue;
        spots.emplace(look, spot);
    }
    return spots;
}

}

DesktopWidgets AppSettings::defaultWidgets()
{
    DesktopWidgets widgets;
    widgets.worldClocks = { "Europe/London", "America/New_York", "Asia/Tokyo" };
    widgets.isOnGrid = true;
    return widgets;
}

AppSettings AppSettings::decode(platform::Decoder const& d, UserFacts const& facts)
{
    d.requireObject();
    AppSettings s;
    // The same object serves the former keys; absent ones read as nothing.
    auto const flag = [&](std::string_view key) { return d.tolerant<bool>(key); };

    readOr(d, "activeLookID", s.activeLookID);
    readOr(d, "isSceneEnabled", s.isSceneEnabled);
    readOr(d, "wallpaperEnabled", s.wallpaperEnabled);
    readOr(d, "petEnabled", s.petEnabled);
    readOr(d, "petSize", s.petSize);
    readOr(d, "petEnergy", s.petEnergy);
    readOr(d, "saveEnergyInLowPowerMode", s.saveEnergyInLowPowerMode);
    readOr(d, "pauseOnBattery", s.pauseOnBattery);
    readOr(d, "menuBarTintEnabled", s.menuBarTintEnabled);
    readOr(d, "menuBarDecorationEnabled", s.menuBarDecorationEnabled);

    // The fallback is off only when the former app list was stored and neither former setting
    // asked for the Dock. A record with none of these keys therefore starts with it on, and a
    // readable "tavrasDockOn" overrides all of this.
    bool const dockBeforeOnByDefault = flag(Former::tavrasDockEnabled) == true
        || d.tolerant<std::string>(Former::dockStyle) == std::optional<std::string>("tavrasDock") || !d.contains(Former::tavrasDockApps);
    s.tavrasDockEnabled = d.tolerant<bool>("tavrasDockOn").value_or(dockBeforeOnByDefault);
    readOr(d, "tavrasDockOnMacDefault", s.tavrasDockOnMacDefault);
    readOr(d, "tavrasDock", s.tavrasDock);
    s.tavrasDock = s.tavrasDock.followingMacDock();

    readOr(d, "tavrasDockIcons", s.tavrasDockIcons);
    // Keys must be absolute paths without an inner ".." segment, and values must be bare file
    // names; an entry that fails either test goes as a whole.
    std::erase_if(s.tavrasDockIcons, [](auto const& entry) {
        return !entry.first.starts_with('/') || containsDotDotSegment(entry.first) || !MediaReference::isPlainFileName(entry.second);
    });

    readOr(d, "tavrasDockWidgets", s.tavrasDockWidgets);
    // Invalid slots go before the cap is applied, so they do not use up places that valid ones
    // could take.
    std::erase_if(s.tavrasDockWidgets, [](TavrasDockWidgetSlot const& slot) { return !slot.isValid(); });
    if (s.tavrasDockWidgets.size() > maxDockWidgetSlots)
        s.tavrasDockWidgets.resize(maxDockWidgetSlots);

    // A missing value is still passed through the icon decoder, because that decoder also takes
    // the active look id. This needs activeLookID to have been read already.
    if (d.hasValue("appIcons")) {
        s.appIcons = AppIconSettings::decode(d.at("appIcons"), s.activeLookID);
    } else {
        platform::Json const none;
        s.appIcons = AppIconSettings::decode(platform::Decoder(none), s.activeLookID);
    }

    readOr(d, "iconsAcrossMac", s.iconsAcrossMac);
    // Any text other than "custom", and a missing one, becomes "logo", so the field holds just
    // these two values after decoding.
    s.appIcon = d.tolerant<std::string>("appIcon") == std::optional<std::string>("custom") ? "custom" : "logo";
    s.appIconFile = readOptional<std::string>(d, "appIconFile");
    if (s.appIconFile && !MediaReference::isSafeFileName(*s.appIconFile))
        s.appIconFile.reset();
    s.appIconCrop = readOptional<CropRect>(d, "appIconCrop");
    if (s.appIconCrop)
        s.appIconCrop = s.appIconCrop->clamped();

    s.backgroundSound = readOptional<AmbientSound>(d, "backgroundSound");
    if (s.backgroundSound)
        s.backgroundSound = s.backgroundSound->playable();
    readOr(d, "soundVolume", s.soundVolume);
    // Limits the volume to 0 through 1: a stored -0.2 becomes 0 and 1.4 becomes 1.
    s.soundVolume = s.soundVolume <= 0 ? 0 : std::min(s.soundVolume, 1.0);
    s.alertSound = readOptional<AlertSoundKind>(d, "alertSound");
    readOr(d, "soundsLeftScenes", s.soundsLeftScenes);

    // Each former switch has three states. True is remembered for takeSounds, false drops the
    // sound read above, and absent does neither, which is why the comparisons name true and false
    // explicitly.
    auto const formerSounds = flag(Former::soundsEnabled);
    auto const formerAlert = flag(Former::alertSoundEnabled);
    s.formerBackgroundSoundOn = formerSounds == true;
    s.formerAlertSoundOn = formerAlert == true;
    if (formerSounds == false)
        s.backgroundSound.reset();
    if (formerAlert == false)
        s.alertSound.reset();

    // Runs after the resets above, so without a stored switch, sounds count as in use only if one
    // of them survived the former switches.
    s.usesTavrasSounds = d.tolerant<bool>("usesTavrasSounds").value_or(s.backgroundSound || s.alertSound);
    auto const formerAppearance = flag(Former::appearanceEnabled);
    auto const formerFolderIcons = flag(Former::folderIconsEnabled);
    // Off only when both former keys were stored and both were false. One missing key or one true
    // is enough to keep the appearance on.
    bool const appearanceBefore = !formerAppearance || !formerFolderIcons || *formerAppearance || *formerFolderIcons;
    s.usesTavrasAppearance = d.tolerant<bool>("usesTavrasAppearance").value_or(appearanceBefore);

    readOr(d, "extraIconFolders", s.extraIconFolders);
    // The trailing slash keeps out siblings: with the home "/Users/me", "/Users/me2/Icons" does
    // not match. The home folder written without a final slash is dropped too.
    auto const homePrefix = facts.homeFolder() + "/";
    std::erase_if(s.extraIconFolders, [&](std::string const& path) {
        return !path.starts_with(homePrefix) || containsDotDotSegment(path) || path.ends_with("/..");
    });
    // Cut after filtering, so the limit counts accepted folders and the earliest ones stay.
    if (s.extraIconFolders.size() > maxExtraIconFolders)
        s.extraIconFolders.resize(maxExtraIconFolders);

    s.everyFolderScope = readOptional<FolderIconScope>(d, "everyFolderScope");
    readOr(d, "screenSaverEnabled", s.screenSaverEnabled);
    s.screenSaverLookID = readOptional<std::string>(d, "screenSaverLookID");
    if (s.screenSaverLookID && s.screenSaverLookID->empty())
        s.screenSaverLookID.reset();
    readOr(d, "autoSwitch", s.autoSwitch);
    readOr(d, "weatherEnabled", s.weatherEnabled);
    s.weatherPlace = readOptional<WeatherPlace>(d, "weatherPlace");
    if (s.weatherPlace && !s.weatherPlace->isValid())
        s.weatherPlace.reset();
    readOr(d, "petCareEnabled", s.petCareEnabled);
    readOr(d, "petHome", s.petHome);

    s.companionSpots = spotsOnDisplay(d, "companionSpots");
    s.homeSpots = spotsOnDisplay(d, "homeSpots");

    s.companion = readOptional<CompanionChoice>(d, "companion");
    // A choice with a problem is dropped; one without goes on to have a removed companion
    // replaced.
    if (s.companion)
        s.companion = s.companion->problem(std::nullopt) ? std::nullopt : std::optional(s.companion->replacingRemovedCompanion());

    readOr(d, "notchDecorationEnabled", s.notchDecorationEnabled);
    s.cursorTrail = readOptional<CursorTrail>(d, "cursorTrail");
    // Written as a negated range check so that NaN, which fails each comparison, is rejected as
    // well. Size must lie from 0.5 to 2 and amount from 0 to 1; a trail outside that is dropped,
    // not clamped.
    if (s.cursorTrail && !(s.cursorTrail->size >= 0.5 && s.cursorTrail->size <= 2 && inUnitRange(s.cursorTrail->amount)))
        s.cursorTrail.reset();
    s.clickEffect = readOptional<ClickEffect>(d, "clickEffect");
    if (s.clickEffect && !(s.clickEffect->size >= 0.5 && s.clickEffect->size <= 2))
        s.clickEffect.reset();

    // The three menu bar switches act as one: if any is on, all are turned on. With tint and
    // decoration stored as false and only the notch true, all three end up true. It has to follow
    // the reading of all three.
    if (s.usesTavrasMenuBar())
        s.setUsesTavrasMenuBar(true);

    readOr(d, "dockDecorationEnabled", s.dockDecorationEnabled);
    readOr(d, "petReactionsEnabled", s.petReactionsEnabled);
    readOr(d, "focusDimEnabled", s.focusDimEnabled);
    readOr(d, "focusDimAmount", s.focusDimAmount);
    // Unlike the cursor effects, an out-of-range amount is pulled to the nearest bound, so 0.95
    // becomes 0.8.
    s.focusDimAmount = std::clamp(s.focusDimAmount, 0.1, 0.8);

    if (auto stored = d.tolerant<std::vector<Lossy<Countdown>>>("countdowns")) {
        for (auto& countdown : presentValues(*stored)) {
            // Only valid countdowns count towards the limit, and the first ones in stored order
            // are kept.
            if (countdown.isValid() && s.countdowns.size() < Countdown::maxCount)
                s.countdowns.push_back(std::move(countdown));
        }
    }

    readOr(d, "focusTimer", s.focusTimer);
    s.focusTimer = s.focusTimer.clamped();

    // Stored widgets replace the defaults entirely. The former quote is added to the defaults only
    // when none could be read; encode always writes "widgets", so a saved record does not take
    // that branch again.
    if (auto widgets = d.tolerant<DesktopWidgets>("widgets")) {
        s.widgets = std::move(*widgets);
    } else if (flag(Former::quoteEnabled) == true) {
        s.widgets.instances.push_back(WidgetInstance::make("migrated-quote", WidgetKind::quote, fitting(WidgetKind::quote, WidgetSize::medium),
            WidgetDesign::current));
    }
    // Former notes are adopted whether or not widgets were stored, so this must come after the
    // widgets are assigned or the notes would be overwritten.
    if (auto notes = d.tolerant<std::vector<Lossy<StickyNote>>>(Former::desktopNotes))
        s.widgets.adoptStickyNotes(presentValues(*notes));

    s.adoptDockTiles();

    readOr(d, "moments", s.moments);
    readOr(d, "launcher", s.launcher);
    readOr(d, "quickActions", s.quickActions);
    readOr(d, "windowTools", s.windowTools);
    readOr(d, "converterWheel", s.converterWheel);
    readOr(d, "clipboard", s.clipboard);

    // A missing key keeps the three default toggles, while a stored empty list leaves none.
    // Unknown names are skipped.
    if (auto names = d.tolerant<std::vector<std::string>>("quickToggles")) {
        std::set<QuickToggle> named;
        for (auto const& name : *names) {
            if (auto toggle = platform::fromStoredText<QuickToggle>(name))
                named.insert(*toggle);
        }
        s.quickToggles.clear();
        // Rebuilds the list in this fixed order, which also removes duplicates: "soundOutput",
        // "keepAwake", "soundOutput" becomes keepAwake, soundOutput. A toggle not named here would
        // be lost on reading.
        for (auto toggle : { QuickToggle::keepAwake, QuickToggle::hideDesktopIcons, QuickToggle::soundOutput }) {
            if (named.contains(toggle))
                s.quickToggles.push_back(toggle);
        }
    }

    readOr(d, "menuBarReadout", s.menuBarReadout);
    readOr(d, "menuHotKey", s.menuHotKey);
    readOr(d, "lidMoments", s.lidAnimation);

    // Adds slots only for ids the row does not have yet, so stored slots keep their place and
    // contents. It comes last because it needs the final widget instances, including migrated
    // ones.
    for (auto& slot : DockRowWidgets::slots(s.tavrasDockWidgets, s.widgets.instances)) {
        bool const known = std::ranges::any_of(s.tavrasDockWidgets, [&](auto const& kept) { return kept.id == slot.id; });
        if (!known)
            s.tavrasDockWidgets.push_back(std::move(slot));
    }
    return s;
}

// The keys must stay in step with decode. An empty optional writes no key, which decode reads back
// as empty. The switches for sounds and appearance are always written, so their fallbacks from
// former keys serve only records that lack them.
void AppSettings::encode(platform::Encoder& e) const
{
    e.set("activeLookID", activeLookID);
    e.set("isSceneEnabled", isSceneEnabled);
    e.set("wallpaperEnabled", wallpaperEnabled);
    e.set("petEnabled", petEnabled);
    e.set("petSize", petSize);
    e.set("petEnergy", petEnergy);
    e.set("saveEnergyInLowPowerMode", saveEnergyInLowPowerMode);
    e.set("pauseOnBattery", pauseOnBattery);
    e.set("menuBarTintEnabled", menuBarTintEnabled);
    e.set("menuBarDecorationEnabled", menuBarDecorationEnabled);
    e.set("tavrasDockOn", tavrasDockEnabled);
    e.set("tavrasDockOnMacDefault", tavrasDockOnMacDefault);
    e.set("tavrasDock", tavrasDock);
    e.set("tavrasDockWidgets", tavrasDockWidgets);
    e.set("tavrasDockIcons", tavrasDockIcons);
    e.set("appIcons", appIcons);
    e.set("iconsAcrossMac", iconsAcrossMac);
    e.set("appIcon", appIcon);
    e.setIfPresent("appIconFile", appIconFile);
    e.setIfPresent("appIconCrop", appIconCrop);
    e.setIfPresent("backgroundSound", backgroundSound);
    e.set("soundVolume", soundVolume);
    e.setIfPresent("alertSound", alertSound);
    e.set("soundsLeftScenes", soundsLeftScenes);
    e.set("usesTavrasSounds", usesTavrasSounds);
    e.set("usesTavrasAppearance", usesTavrasAppearance);
    e.set("extraIconFolders", extraIconFolders);
    e.setIfPresent("everyFolderScope", everyFolderScope);
    e.set("screenSaverEnabled", screenSaverEnabled);
    e.setIfPresent("screenSaverLookID", screenSaverLookID);
    e.set("autoSwitch", autoSwitch);
    e.set("weatherEnabled", weatherEnabled);
    e.setIfPresent("weatherPlace", weatherPlace);
    e.set("petCareEnabled", petCareEnabled);
    e.set("petHome", petHome);
    e.set("companionSpots", companionSpots);
    e.set("homeSpots", homeSpots);
    e.setIfPresent("companion", companion);
    e.set("notchDecorationEnabled", notchDecorationEnabled);
    e.set("dockDecorationEnabled", dockDecorationEnabled);
    e.setIfPresent("cursorTrail", cursorTrail);
    e.setIfPresent("clickEffect", clickEffect);
    e.set("petReactionsEnabled", petReactionsEnabled);
    e.set("focusDimEnabled", focusDimEnabled);
    e.set("focusDimAmount", focusDimAmount);
    e.set("countdowns", countdowns);
    e.set("focusTimer", focusTimer);
    e.set("widgets", widgets);
    e.set("moments", moments);
    e.set("launcher", launcher);
    e.set("quickActions", quickActions);
    e.set("windowTools", windowTools);
    e.set("converterWheel", converterWheel);
    e.set("clipboard", clipboard);
    e.set("quickToggles", quickToggles);
    e.set("menuBarReadout", menuBarReadout);
    e.set("menuHotKey", menuHotKey);
    e.set("lidMoments", lidAnimation);
}

// Keeps nothing from the record passed in. The result differs from a default-constructed one in
// its widget theme, which gets the default accent.
AppSettings AppSettings::reset(AppSettings const&)
{
    AppSettings fresh;
    fresh.widgets.theme = WidgetTheme { WidgetTheme::defaultAccent, std::nullopt };
    return fresh;
}

bool AppSettings::usesTavrasDock(std::string_view lookID) const
{
    if (!tavrasDockEnabled)
        return false;
    // The general switch must be on for any look; the Mac default look needs its own switch as
    // well.
    return lookID == macDefaultLookID ? tavrasDockOnMacDefault : true;
}

void AppSettings::setUsesTavrasDock(bool on, std::string_view lookID)
{
    if (lookID != macDefaultLookID) {
        tavrasDockEnabled = on;
        return;
    }
    // Turning it on for the Mac default look also turns on the general switch, since
    // usesTavrasDock requires both. Turning it off leaves the general switch alone, so the other
    // looks keep their Dock.
    tavrasDockOnMacDefault = on;
    if (on)
        tavrasDockEnabled = true;
}

std::optional<AmbientSound> AppSettings::shownBackgroundSound() const
{
    // The stored sound stays in the record while the switch is off, so turning the switch back on
    // brings it back.
    return usesTavrasSounds ? backgroundSound : std::nullopt;
}

std::optional<AlertSoundKind> AppSettings::shownAlertSound() const
{
    return usesTavrasSounds ? alertSound : std::nullopt;
}

std::optional<SystemAppearance> AppSettings::shownAppearance(Look const& look) const
{
    return usesTavrasAppearance ? look.appearance : std::nullopt;
}

std::optional<FolderIconStyle> AppSettings::shownFolderIcons(Look const& look) const
{
    return usesTavrasAppearance ? look.folderIcons : std::nullopt;
}

std::optional<NotchDecoration> AppSettings::shownNotch(Look const& look) const
{
    return notchDecorationEnabled ? look.notch : std::nullopt;
}

std::optional<MenuBarStyle> AppSettings::shownMenuBarTint(Look const& look) const
{
    return menuBarTintEnabled ? look.menuBar : std::nullopt;
}

std::optional<DockDecoration> AppSettings::shownDockDecoration(Look const& look) const
{
    return dockDecorationEnabled ? look.dockDecoration : std::nullopt;
}

AppIconSettings AppSettings::shownIcons(Look const& look) const
{
    // Built from the look alone; the stored appIcons field plays no part here. With the switch
    // off, the result is default settings, not an empty value.
    return usesTavrasAppearance ? AppIconSettings::ofScene(&look) : AppIconSettings {};
}

AutoSwitch::Hemisphere AppSettings::hemisphere(UserFacts const& facts) const
{
    // A chosen weather place decides alone; the region code is asked for only without one.
    if (weatherPlace)
        return AutoSwitch::resolveHemisphere(weatherPlace, std::nullopt);
    return AutoSwitch::resolveHemisphere(std::nullopt, facts.regionCode());
}

// Moves a look's former sounds into the record, once. It must run on the record decode produced,
// before a save and reload, because the two former flags are not stored.
void AppSettings::takeSounds(Look const& look)
{
    if (soundsLeftScenes)
        return;
    soundsLeftScenes = true;
    // A sound already in the record wins over the look's. The volumes multiply, so a setting of
    // 0.5 and a look volume of 0.6 give 0.3.
    if (formerBackgroundSoundOn && !backgroundSound && look.formerSound) {
        backgroundSound = look.formerSound;
        soundVolume *= look.formerSound->volume;
    }
    if (formerAlertSoundOn && !alertSound)
        alertSound = look.formerAlertSound;
    // Only ever turns the switch on; with no sound at all it stays as it was.
    if (backgroundSound || alertSound)
        usesTavrasSounds = true;
}

// Returns a copy without references to the look in the screen saver, the automatic switching and
// the quick actions. activeLookID is left as it is, even if it names that look.
AppSettings AppSettings::forgettingLook(std::string const& id) const
{
    AppSettings copy = *this;
    if (copy.screenSaverLookID == id)
        copy.screenSaverLookID.reset();
    copy.autoSwitch = copy.autoSwitch.forgettingLook(id);
    for (auto& action : copy.quickActions.actions) {
        // The kind is tested as well as the value, so a step of another kind with the same text
        // survives. An action stays in the list even when it loses all its steps.
        std::erase_if(action.steps, [&](QuickStep const& step) { return step.kind == QuickStep::Kind::switchScene && step.value == id; });
    }
    return copy;
}

AppSettings AppSettings::replacingRemovedLooks(std::set<std::string> const& builtInIDs) const
{
    AppSettings copy = *this;
    // Ids are replaced in place, not removed, so steps and time slots keep their position; an
    // empty optional stays empty.
    auto const survive = [&](std::string& id) { id = RemovedLooks::surviving(id, builtInIDs); };
    auto const surviveOptional = [&](std::optional<std::string>& id) {
        if (id)
            survive(*id);
    };
    survive(copy.activeLookID);
    surviveOptional(copy.screenSaverLookID);
    auto& a = copy.autoSwitch;
    // Every look id of the automatic switching that should be carried over has to be listed here;
    // a field left out would keep its old id.
    for (auto* id : { &a.morningLookID, &a.dayLookID, &a.eveningLookID, &a.nightLookID, &a.springLookID, &a.summerLookID, &a.autumnLookID,
             &a.winterLookID })
        surviveOptional(*id);
    for (auto& action : copy.quickActions.actions) {
        for (auto& step : action.steps) {
            if (step.kind == QuickStep::Kind::switchScene)
                survive(step.value);
        }
    }
    return copy;
}

}
