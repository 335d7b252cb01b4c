#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/AlertSoundKind.hpp"
#include "TavraKit/AmbientSound.hpp"
#include "TavraKit/AppIconSettings.hpp"
#include "TavraKit/AutoSwitch.hpp"
#include "TavraKit/ClickEffect.hpp"
#include "TavraKit/Clipboard/ClipboardSettings.hpp"
#include "TavraKit/CompanionChoice.hpp"
#include "TavraKit/CompanionSpot.hpp"
#include "TavraKit/Countdown.hpp"
#include "TavraKit/CropRect.hpp"
#include "TavraKit/CursorTrail.hpp"
#include "TavraKit/DockDecoration.hpp"
#include "TavraKit/FolderIconStyle.hpp"
#include "TavraKit/MenuBarReadout.hpp"
#include "TavraKit/MenuBarStyle.hpp"
#include "TavraKit/NotchDecoration.hpp"
#include "TavraKit/SystemAppearance.hpp"
#include "TavraKit/FocusTimerSettings.hpp"
#include "TavraKit/FolderIconScope.hpp"
#include "TavraKit/LidAnimation.hpp"
#include "TavraKit/Moments/MomentSettings.hpp"
#include "TavraKit/Morph/ConverterWheelSettings.hpp"
#include "TavraKit/PetEnergy.hpp"
#include "TavraKit/PetHome.hpp"
#include "TavraKit/PetSize.hpp"
#include "TavraKit/TavrasDockSettings.hpp"
#include "TavraKit/TavrasDockWidgetSlot.hpp"
#include "TavraKit/Tools/HotKeyCombo.hpp"
#include "TavraKit/Tools/LauncherSettings.hpp"
#include "TavraKit/Tools/QuickActionSettings.hpp"
#include "TavraKit/Tools/QuickToggle.hpp"
#include "TavraKit/Tools/WindowToolSettings.hpp"
#include "TavraKit/UserFacts.hpp"
#include "TavraKit/WeatherPlace.hpp"
#include "TavraKit/Widgets/DesktopWidgets.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras {

struct Look;

// Every user setting of the product in one plain value. Reading takes any
// stored form, older ones included, to a valid record; writing drops the
// former keys and the two former sound switches.
struct AppSettings {
    static constexpr std::size_t maxExtraIconFolders = 50;
    static constexpr std::size_t maxDockWidgetSlots = 20;
    static constexpr std::string_view macDefaultLookID = "builtin.mac-default";

    std::string activeLookID = std::string(macDefaultLookID);
    bool isSceneEnabled = true;
    bool wallpaperEnabled = true;
    bool petEnabled = true;
    PetSize petSize = PetSize::medium;
    PetEnergy petEnergy = PetEnergy::curious;
    bool saveEnergyInLowPowerMode = true;
    bool pauseOnBattery = false;
    bool menuBarTintEnabled = true;
    bool menuBarDecorationEnabled = true;
    // Stored under "tavrasDockOn".
    bool tavrasDockEnabled = true;
    bool tavrasDockOnMacDefault = false;
    // Own look values set, every mirrored Mac Dock value unset.
    TavrasDockSettings tavrasDock = TavrasDockSettings::standard();
    // Absolute app path to an icon file name.
    std::map<std::string, std::string> tavrasDockIcons {};
    std::vector<TavrasDockWidgetSlot> tavrasDockWidgets {};
    AppIconSettings appIcons {};
    bool iconsAcrossMac = false;
    // "logo" or "custom".
    std::string appIcon = "logo";
    std::optional<std::string> appIconFile {};
    std::optional<CropRect> appIconCrop {};
    PetHome petHome {};
    std::map<std::string, CompanionSpot> companionSpots {};
    std::map<std::string, CompanionSpot> homeSpots {};
    std::optional<CompanionChoice> companion {};
    std::optional<CursorTrail> cursorTrail {};
    std::optional<ClickEffect> clickEffect {};
    std::optional<AmbientSound> backgroundSound {};
    double soundVolume = 0.5;
    std::optional<AlertSoundKind> alertSound {};
    // Set only while reading an older form; never stored.
    bool formerBackgroundSoundOn = false;
    bool formerAlertSoundOn = false;
    bool soundsLeftScenes = false;
    bool usesTavrasSounds = false;
    bool usesTavrasAppearance = true;
    std::vector<std::string> extraIconFolders {};
    std::optional<FolderIconScope> everyFolderScope {};
    bool screenSaverEnabled = false;
    std::optional<std::string> screenSaverLookID {};
    AutoSwitch autoSwitch {};
    bool weatherEnabled = false;
    std::optional<WeatherPlace> weatherPlace {};
    bool petCareEnabled = true;
    bool notchDecorationEnabled = true;
    bool dockDecorationEnabled = true;
    bool petReactionsEnabled = true;
    bool focusDimEnabled = false;
    double focusDimAmount = 0.35;
    std::vector<Countdown> countdowns {};
    FocusTimerSettings focusTimer {};
    DesktopWidgets widgets = defaultWidgets();
    MomentSettings moments {};
    LauncherSettings launcher {};
    QuickActionSettings quickActions {};
    WindowToolSettings windowTools {};
    ConverterWheelSettings converterWheel {};
    ClipboardSettings clipboard {};
    std::vector<QuickToggle> quickToggles { QuickToggle::keepAwake, QuickToggle::hideDesktopIcons, QuickToggle::soundOutput };
    MenuBarReadout menuBarReadout {};
    HotKeyCombo menuHotKey = HotKeyCombo::tavrasMenuDefault;
    // Stored under "lidMoments".
    LidAnimationSettings lidAnimation {};

    // The widgets of a record that never stored any: the three world
    // clocks, on the grid, no theme, no widgets.
    static DesktopWidgets defaultWidgets();

    // Fails only for a value that is not an object; the home folder bounds
    // the extra icon folders.
    static AppSettings decode(platform::Decoder const&, UserFacts const& facts);
    static AppSettings decode(platform::Decoder const& d) { return decode(d, UserFacts::live()); }
    void encode(platform::Encoder&) const;

    // The record a reset of every setting puts in place.
    static AppSettings reset(AppSettings const& from);

    bool usesTavrasMenuBar() const { return menuBarTintEnabled || menuBarDecorationEnabled || notchDecorationEnabled; }
    void setUsesTavrasMenuBar(bool on) { menuBarTintEnabled = menuBarDecorationEnabled = notchDecorationEnabled = on; }
    bool usesTavrasBackgrounds() const { return wallpaperEnabled; }
    void setUsesTavrasBackgrounds(bool on) { wallpaperEnabled = on; }
    bool usesTavrasDock(std::string_view lookID) const;
    void setUsesTavrasDock(bool on, std::string_view lookID);

    std::optional<AmbientSound> shownBackgroundSound() const;
    std::optional<AlertSoundKind> shownAlertSound() const;
    std::optional<SystemAppearance> shownAppearance(Look const&) const;
    std::optional<FolderIconStyle> shownFolderIcons(Look const&) const;
    std::optional<NotchDecoration> shownNotch(Look const&) const;
    std::optional<MenuBarStyle> shownMenuBarTint(Look const&) const;
    std::optional<DockDecoration> shownDockDecoration(Look const&) const;
    AppIconSettings shownIcons(Look const&) const;
    AutoSwitch::Hemisphere hemisphere(UserFacts const& facts = UserFacts::live()) const;

    void takeSounds(Look const& look);
    AppSettings forgettingLook(std::string const& id) const;
    AppSettings replacingRemovedLooks(std::set<std::string> const& builtInIDs) const;
    // Former Dock tiles: a now-playing tile becomes a now-playing widget in
    // the row (once), every other tile goes.
    void adoptDockTiles();
    // After the person changed the row: widgets whose slot went are removed,
    // and the slots follow the row's widgets again.
    void reconcileDockRow(std::vector<TavrasDockWidgetSlot> const& previousSlots);

    bool operator==(AppSettings const&) const = default;
};

}
