#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/AlertSoundKind.hpp"
#include "TavraKit/AmbientSound.hpp"
#include "TavraKit/Backdrop.hpp"
#include "TavraKit/ClickEffect.hpp"
#include "TavraKit/CompanionChoice.hpp"
#include "TavraKit/CursorTrail.hpp"
#include "TavraKit/DesktopClock.hpp"
#include "TavraKit/DockDecoration.hpp"
#include "TavraKit/DockWidgets.hpp"
#include "TavraKit/EffectLayer.hpp"
#include "TavraKit/FolderIconStyle.hpp"
#include "TavraKit/LookStyle.hpp"
#include "TavraKit/MenuBarDecoration.hpp"
#include "TavraKit/MenuBarStyle.hpp"
#include "TavraKit/NotchDecoration.hpp"
#include "TavraKit/RGBAColor.hpp"
#include "TavraKit/SceneCollection.hpp"
#include "TavraKit/SceneIconStyle.hpp"
#include "TavraKit/SceneTrashStyle.hpp"
#include "TavraKit/SystemAppearance.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras {

struct AppIconSettings;
struct PixelArtScene;

// Everything a scene dresses on the Mac. An absent part leaves that part of
// the Mac alone. Reading never validates; callers run `validate` after.
struct Look {
    static constexpr RGBAColor defaultAccent { 156, 123, 255, 255 };
    static constexpr std::size_t maxNameLength = 80;

    std::string id {};
    std::string name {};
    std::string summary {};
    RGBAColor accent = defaultAccent;
    Backdrop backdrop {};
    std::map<std::string, Backdrop> displayBackdrops {};
    std::vector<EffectLayer> effects {};
    std::map<std::string, std::vector<EffectLayer>> displayEffects {};
    std::optional<CompanionChoice> companion {};
    std::optional<MenuBarStyle> menuBar {};
    std::optional<FolderIconStyle> folderIcons {};
    std::optional<CursorTrail> cursorTrail {};
    std::optional<DesktopClock> clock {};
    std::optional<SystemAppearance> appearance {};
    std::optional<NotchDecoration> notch {};
    std::optional<DockDecoration> dockDecoration {};
    std::optional<DockWidgets> dockWidgets {};
    std::optional<ClickEffect> clickEffect {};
    std::optional<MenuBarDecoration> menuBarDecoration {};
    std::optional<SceneIconStyle> iconStyle {};
    std::optional<SceneIconStyle> folderStyle {};
    std::optional<SceneTrashStyle> trashLook {};
    std::optional<SceneCollection> collection {};
    std::optional<std::string> basedOn {};
    // Sounds older versions kept in a look: read from old JSON, never written.
    std::optional<AmbientSound> formerSound {};
    std::optional<AlertSoundKind> formerAlertSound {};

    // Throws ContentError::invalidLook with the first broken rule.
    void validate(std::set<std::string> const& sceneIDs, std::set<std::string> const& petIDs) const;

    // Named apart from the look-wide fields they fall back on.
    Backdrop const& backdropFor(std::optional<std::string> const& display) const;
    std::vector<EffectLayer> const& effectsFor(std::optional<std::string> const& display) const;
    Look scoped(std::string const& display) const;
    // `edited` came from `scoped(display)`; a change to what the display
    // shows becomes an entry for it, every other edit applies look-wide.
    Look merging(Look const& edited, std::string const& display) const;
    std::vector<MediaReference> mediaReferences() const;
    std::optional<EffectLayer> effect(EffectKind kind) const;
    bool isBuiltIn() const;
    Look ownCopy(std::string newID, std::string_view newName) const;
    Look resetToOriginal(Look const& original) const;
    Look replacingRemovedScenes() const;
    Look replacingRemovedCompanions() const;
    // The effect list stays as it is: callers calm it with ReducedMotion::calmed.
    Look calmed() const;

    // The look's icon parts: plain when none of them styles anything.
    bool iconsArePlain() const;
    // Nothing or `original` removes the folder style; a custom style made
    // for the look is kept when only the choice changes.
    void chooseFolderIcons(std::optional<IconStyleChoice> choice, IconStyle const& custom);
    // Parts whose settings differ from what the look asks for follow `settings`.
    Look settingIcons(AppIconSettings const& settings) const;
    // Absent parts are filled from `settings`; present ones never change.
    Look keepingIcons(AppIconSettings const& settings) const;

    std::optional<LookStyle> style() const;
    bool isLive(std::optional<PixelArtScene> const& scene) const;

    static Look decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Look const&) const = default;
};

}
