/*
 * Works out which folders, preferences and app bundle belong to an installation. make composes
 * them from the home folder, the temporary folder, the bundle identifier and the app's location,
 * and journals() later derives the journal paths from the plan's support folder. Nothing is
 * removed here; the result is a plain value that can be compared.
 */
#include "TavraKit/UninstallPlan.hpp"

#include "Platform/PathNames.hpp"
#include "TavraKit/SupportFolder.hpp"
#include "TavraKit/SystemChange.hpp"

namespace tavras {

std::set<std::string> const& UninstallPlan::journalNames()
{
    // The set sorts its names, which is what gives journals() its name order.
    static std::set<std::string> const names { std::string(SystemChanges::journalFileName), "DockHidden.json" };
    return names;
}

UninstallPlan UninstallPlan::make(std::filesystem::path const& home, std::filesystem::path const& temporaryDirectory, std::string const& bundleID,
    std::filesystem::path const& bundleURL)
{
    auto const library = home / "Library";
    UninstallPlan plan;
    plan.supportFolder = library / "Application Support" / SupportFolder::name(bundleID);
    plan.otherFolders = {
        library / "Caches" / bundleID,
        library / "HTTPStorages" / bundleID,
        library / "HTTPStorages" / (bundleID + ".binarycookies"),
        library / "Saved Application State" / (bundleID + ".savedState"),
        temporaryDirectory / "Tavras Converter",
    };
    plan.preferenceDomain = bundleID;
    // For a location with another extension appBundle stays empty, so the plan names no app to
    // move to the Trash.
    if (platform::pathExtension(bundleURL.native()) == "app")
        plan.appBundle = bundleURL;
    return plan;
}

std::vector<std::filesystem::path> UninstallPlan::journals() const
{
    std::vector<std::filesystem::path> files;
    for (auto const& name : journalNames())
        files.push_back(supportFolder / name);
    return files;
}

}
