/*
 * Walks the folders below a root level by level and returns the paths of those whose icons may be
 * changed. candidates filters and sorts the entries of one folder by name, file facts and kind;
 * folders queues them, then lists each one to rule out projects and find the next level. File
 * access goes through the FileSystem passed in, so the walk can run on other functions than the
 * live ones.
 */
#include "TavraKit/FolderWalk.hpp"

#include <algorithm>
#include <deque>

namespace tavras::FolderWalk {

std::set<std::string> const& cloudRootNames()
{
    static std::set<std::string> const names { "iCloud Drive", "iCloud Drive (Archive)", "Dropbox", "OneDrive", "Google Drive", "My Drive",
        "Box", "Box Sync", "pCloud Drive", "MEGA", "MEGAsync", "Creative Cloud Files", "Nextcloud", "ownCloud", "SynologyDrive",
        "Resilio Sync", "Sync", "Tresorit", "Yandex.Disk" };
    return names;
}

std::set<std::string> const& generatedNames()
{
    static std::set<std::string> const names { "node_modules", "bower_components", "Pods", "Carthage", "DerivedData", "__pycache__", "venv",
        "site-packages", "vendor", "target" };
    return names;
}

std::set<std::string> const& projectMarkers()
{
    static std::set<std::string> const names { ".git", ".hg", ".svn" };
    return names;
}

FileSystem FileSystem::live()
{
    return { platform::itemFacts, platform::listFolder };
}

// `depth` is that of the named entry, so Library and Applications are skipped only directly in the
// root. The comparisons are case-sensitive.
bool skipsName(std::string_view name, int depth)
{
    std::string const text(name);
    // A carriage return occurs in the name of the Finder's custom icon file, "Icon\r".
    if (name.starts_with('.') || name.find('\r') != std::string_view::npos)
        return true;
    if (depth == 1 && (name == "Library" || name == "Applications"))
        return true;
    if (generatedNames().contains(text) || cloudRootNames().contains(text))
        return true;
    return std::any_of(cloudNamePrefixes.begin(), cloudNamePrefixes.end(), [&](std::string_view prefix) { return name.starts_with(prefix); });
}

bool isProject(std::vector<std::string> const& entries)
{
    return std::any_of(entries.begin(), entries.end(), [](std::string const& name) { return projectMarkers().contains(name); });
}

namespace {

struct Queued {
    std::string path;
    int depth = 1;
};

std::string joined(std::string const& folder, std::string const& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Shared and world-writable folders: group write, others write, sticky.
constexpr std::uint32_t sharedBits = 020 | 002 | 01000;

std::vector<Queued> candidates(std::string const& folder, std::vector<platform::FolderEntry> const& entries, int depth,
    std::uint64_t device, FileSystem const& fileSystem)
{
    std::vector<Queued> found;
    for (auto const& entry : entries) {
        if (skipsName(entry.name, depth))
            continue;
        auto const path = joined(folder, entry.name);
        auto const facts = fileSystem.itemFacts(path);
        // The device check keeps the walk on the root's volume. One shared bit is enough to skip a
        // folder: mode 0755 passes, 0775 has group write and doesn't.
        if (!facts || !facts->isDirectory || facts->device != device || (facts->mode & sharedBits) != 0)
            continue;
        auto const& kinds = entry.kinds;
        // Unknown kinds count as unsuitable, so a folder that can't be classified is left out.
        // Leaving out symbolic links also keeps the walk from going round in circles.
        if (!kinds || !kinds->isDirectory || kinds->isSymbolicLink || kinds->isPackage || kinds->isUbiquitousItem)
            continue;
        found.push_back({ path, depth });
    }
    // Makes the result independent of the order in which the file system lists entries, which
    // matters when the limit cuts it off.
    std::stable_sort(found.begin(), found.end(), [](Queued const& a, Queued const& b) { return a.path < b.path; });
    return found;
}

}

// The root itself is never in the result. If its facts can't be read, the result is empty; if only
// its listing fails, the queue starts empty.
Result folders(std::string const& root, FolderIconScope scope, int limit, std::function<bool()> const& isCancelled,
    FileSystem const& fileSystem)
{
    Result result;
    auto const rootFacts = fileSystem.itemFacts(root);
    if (!rootFacts)
        return result;
    auto const device = rootFacts->device;
    auto const depthLimit = tavras::depthLimit(scope);

    auto const rootEntries = fileSystem.listFolder(root).value_or(std::vector<platform::FolderEntry> {});
    auto const first = candidates(root, rootEntries, 1, device, fileSystem);
    std::deque<Queued> queue(first.begin(), first.end());
    while (!queue.empty()) {
        // Asked once per queued folder; an empty function means the walk can't be cancelled. The
        // folders found so far are still returned.
        if (isCancelled && isCancelled())
            return { std::move(result.folders), false };
        auto const folder = std::move(queue.front());
        queue.pop_front();
        auto const entries = fileSystem.listFolder(folder.path);
        if (!entries)
            continue;
        std::vector<std::string> names;
        for (auto const& entry : *entries)
            names.push_back(entry.name);
        // Drops the project folder itself and, as its entries aren't queued, everything in it. A
        // folder that can't be listed is dropped in the same way.
        if (isProject(names))
            continue;
        // Checked only once another suitable folder has turned up, so `true` means that something
        // was really left out. With a limit of 2, two suitable folders run to the end of the queue
        // and a third returns here. A negative limit counts as 0.
        if (result.folders.size() >= static_cast<std::size_t>(std::max(limit, 0)))
            return { std::move(result.folders), true };
        result.folders.push_back(folder.path);
        // With a limit of 3, a folder at depth 3 is added but its subfolders aren't queued.
        if (!depthLimit || folder.depth < *depthLimit) {
            auto const inside = candidates(folder.path, *entries, folder.depth + 1, device, fileSystem);
            // Adding at the back puts all folders of one depth before the deeper ones, so a limit
            // cuts off the deepest first.
            queue.insert(queue.end(), inside.begin(), inside.end());
        }
    }
    return result;
}

}
