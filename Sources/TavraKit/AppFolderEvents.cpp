/*
 * Decides from one file event whether the list of apps has to be read again. The path is cut into
 * components, the first one named like an app is taken as the bundle, and what follows it tells
 * whether the event touches the app's identity.
 */
#include "TavraKit/AppFolderEvents.hpp"

#include "Platform/Text.hpp"

#include <vector>

namespace tavras::AppFolderEvents {

namespace {

// Empty components are dropped, so "/A//B.app/" gives "A" and "B.app" and a trailing slash makes
// no difference.
std::vector<std::string> components(std::string const& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto const end = path.find('/', start);
        auto const stop = end == std::string::npos ? path.size() : end;
        if (stop > start)
            parts.push_back(path.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

std::string joined(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last)
{
    std::string text;
    for (auto it = first; it != last; ++it) {
        if (it != first)
            text += '/';
        text += *it;
    }
    return text;
}

// The case does not matter: "B.APP" counts too.
bool isAppName(std::string const& name)
{
    auto const lower = platform::lowercased(name);
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".app") == 0;
}

}

bool meansAppsChanged(std::string const& path, Flags flags, std::set<std::string> const& ignoring)
{
    Flags const lostOrMoved { Flags::mustScanSubDirs, Flags::userDropped, Flags::kernelDropped, Flags::rootChanged };
    Flags const cameOrWent { Flags::created, Flags::removed, Flags::renamed };
    // This comes before the path and `ignoring` are looked at, because after lost events the path
    // no longer tells everything that changed.
    if (!flags.isDisjoint(lostOrMoved))
        return true;
    bool const itemCameOrWent = !flags.isDisjoint(cameOrWent);

    auto const parts = components(path);
    auto app = parts.begin();
    while (app != parts.end() && !isAppName(*app))
        ++app;
    // Outside any bundle only a folder that came or went counts; a plain file does not.
    if (app == parts.end())
        return flags.contains(Flags::isDirectory) && itemCameOrWent;

    if (ignoring.contains("/" + joined(parts.begin(), app + 1)))
        return false;
    // An app inside another belongs to the outer one: for "/A/B.app/Contents/C.app" the rest is
    // "Contents/C.app", which means no change.
    auto const rest = joined(app + 1, parts.end());
    if (rest.empty() || rest == "Contents")
        return itemCameOrWent;
    // Any event on the Info.plist counts, even one without a created, removed or renamed flag,
    // since an edit in place can change the identity.
    return rest == "Contents/Info.plist";
}

}
