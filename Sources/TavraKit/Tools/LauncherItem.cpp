/*
 * Chooses by the kind which of an item's two values counts when giving its id, its app paths or
 * its stored form; the factories leave the other value empty.
 */
#include "TavraKit/Tools/LauncherItem.hpp"

#include "TavraKit/PayloadCase.hpp"

namespace tavras {

std::string LauncherItem::id() const
{
    return isFolder() ? "folder:" + folderValue.id : "app:" + appPath;
}

std::vector<std::string> LauncherItem::apps() const
{
    return isFolder() ? folderValue.apps : std::vector<std::string> { appPath };
}

std::optional<LauncherFolder> LauncherItem::folder() const
{
    if (!isFolder())
        return std::nullopt;
    return folderValue;
}

LauncherItem LauncherItem::decode(platform::Decoder const& d)
{
    // Whatever is not an app is read as a folder, so a third kind needs its own test before the
    // last return.
    if (payload::caseKey(d, { "app", "folder" }) == "app")
        return ofApp(payload::value<std::string>(d, "app"));
    return ofFolder(payload::value<LauncherFolder>(d, "folder"));
}

void LauncherItem::encode(platform::Encoder& e) const
{
    if (isFolder())
        payload::set(e, "folder", folderValue);
    else
        payload::set(e, "app", appPath);
}

}
