/*
 * Moves icon styling between a look's app, folder and trash parts and an AppIconSettings.
 * settingIcons lets differing settings win over the look, while keepingIcons fills only absent
 * parts. Both return a changed copy; chooseFolderIcons edits the look in place.
 */
#include "TavraKit/AppIconSettings.hpp"
#include "TavraKit/Look.hpp"

namespace tavras {

namespace {

// A part can be present and still style nothing, so the resolved style's key decides, not
// presence.
bool styles(SceneIconStyle const& part)
{
    return part.style().key() != IconStyle::original.key();
}

}

bool Look::iconsArePlain() const
{
    if (iconStyle && styles(*iconStyle))
        return false;
    if (folderStyle && styles(*folderStyle))
        return false;
    // The app style is known to be plain by now, so a trash that is likeApps counts as plain too.
    return !trashLook || trashLook->choice == TrashIconChoice::own || trashLook->choice == TrashIconChoice::likeApps;
}

void Look::chooseFolderIcons(std::optional<IconStyleChoice> choice, IconStyle const& custom)
{
    if (!choice || *choice == IconStyleChoice::original) {
        folderStyle = std::nullopt;
        return;
    }
    // Must be read before folderStyle is overwritten. `custom` is used only when the look has no
    // custom folder style differing from the original.
    bool const keepOwn = folderStyle && folderStyle->custom.key() != IconStyle::original.key();
    folderStyle = SceneIconStyle { *choice, keepOwn ? folderStyle->custom : custom };
}

Look Look::settingIcons(AppIconSettings const& settings) const
{
    // What this look already asks for. Comparing against it keeps an absent part absent when its
    // settings were not touched.
    auto const current = AppIconSettings::ofScene(this);
    Look result = *this;
    if (settings.selected != current.selected || settings.custom != current.custom) {
        result.iconStyle = settings.selected == IconStyleChoice::original ? std::nullopt : std::optional(SceneIconStyle { settings.selected, settings.custom });
    }
    if (settings.folderChoice != current.folderChoice || settings.folderCustom != current.folderCustom) {
        result.folderStyle = settings.folderChoice == IconStyleChoice::original ? std::nullopt : std::optional(SceneIconStyle { settings.folderChoice, settings.folderCustom });
    }
    // Unlike the two parts above, the trash part is stored even for the choice `own`; it never
    // becomes absent here.
    if (settings.trash != current.trash || settings.trashCustom != current.trashCustom)
        result.trashLook = SceneTrashStyle { settings.trash, settings.trashCustom };
    return result;
}

Look Look::keepingIcons(AppIconSettings const& settings) const
{
    Look result = *this;
    if (!iconStyle && settings.selected != IconStyleChoice::original)
        result.iconStyle = SceneIconStyle { settings.selected, settings.custom };
    if (!folderStyle && settings.folderChoice != IconStyleChoice::original)
        result.folderStyle = SceneIconStyle { settings.folderChoice, settings.folderCustom };
    if (!trashLook && settings.trash != TrashIconChoice::own)
        result.trashLook = SceneTrashStyle { settings.trash, settings.trashCustom };
    return result;
}

}
