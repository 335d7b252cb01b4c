/*
 * Holds the wording and the rules for apps whose icon is left alone. Each block has one sentence
 * for the person, and all but two of the blocks count as protection.
 */
#include "TavraKit/AppIconBlock.hpp"

namespace tavras {

std::string_view reason(AppIconBlock block)
{
    switch (block) {
    case AppIconBlock::notAnApp:
        return "The app moved or is gone.";
    case AppIconBlock::partOfMacOS:
        return "Part of macOS.";
    case AppIconBlock::appStore:
        return "App Store apps need an administrator to change.";
    case AppIconBlock::ownedByOthers:
        return "Installed for all users and needs an administrator.";
    case AppIconBlock::readOnly:
        return "Locked or on a read-only disk.";
    case AppIconBlock::othersCanWrite:
        return "Other users can change this app.";
    case AppIconBlock::noIcon:
        return "Has no icon of its own.";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a new case without a text.
    return {};
}

bool isProtection(AppIconBlock block)
{
    return block != AppIconBlock::notAnApp && block != AppIconBlock::noIcon;
}

namespace AppIconBlocks {

bool namesIcon(platform::PropertyList::Dictionary const* info)
{
    // Without a dictionary nothing proves that the icon is missing, so the app is not ruled out.
    if (!info)
        return true;
    for (std::string_view key : { "CFBundleIconName", "CFBundleIconFile" }) {
        auto const entry = info->find(key);
        if (entry != info->end() && entry->second.string() && !entry->second.string()->empty())
            return true;
    }
    // Here the key's presence is enough, whatever its value; the two names above must be texts
    // that are not empty.
    return info->contains("CFBundleIcons");
}

}

}
