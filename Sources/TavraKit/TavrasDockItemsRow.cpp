/*
 * Builds the row of tiles anew from the kept lists, the running and recent apps and the other
 * inputs, holding no state between calls. The canonical paths of running apps are worked out once
 * at the start and shared by the later steps. Kept apps are matched with processes first; what is
 * running but not kept becomes an extra tile, and recents fill in after that, so an app found in
 * an earlier group is left out of the later ones. The last function filters the running list by
 * ended pids.
 */
#include "TavraKit/TavrasDockItems.hpp"

#include "Platform/Text.hpp"
#include "TavraKit/TavrasDockKeptRow.hpp"

#include <map>

namespace tavras::TavrasDockItems {

using Kind = TavrasDockItem::Kind;
using Case = Kind::Case;

namespace {

using Optional = std::optional<std::string_view>;

// The result points into the given string, which must outlive it; a temporary would leave it
// dangling.
Optional view(std::optional<std::string> const& text)
{
    return text ? Optional(*text) : std::nullopt;
}

// The running apps with their canonical paths worked out once.
struct Running {
    // Points into the caller's list, which must stay unchanged while this is in use.
    TavrasDockRunningApp const* app;
    std::optional<std::string> canonicalPath;
};

// Finds the process that belongs to a kept app. Since matches goes by bundle identifier alone when
// both sides have one, two kept copies of an app would both claim the same process; identifiers
// kept more than once are therefore told apart by path. It holds a reference to the running apps,
// so that vector must outlive it.
class KeptProcesses {
public:
    KeptProcesses(std::vector<detail::KeptEntry> const& row, std::vector<Running> const& running)
        : m_running(running)
    {
        std::map<std::string, std::set<std::string>> groups;
        std::map<std::string, int> counts;
        for (auto const& entry : row) {
            if (entry.app && entry.app->bundleID) {
                auto id = platform::lowercased(*entry.app->bundleID);
                ++counts[id];
                groups[id].insert(TavrasDockApp::canonical(entry.app->path));
            }
        }
        for (auto& [id, paths] : groups) {
            // Entries are counted, not distinct paths, as the set would merge two entries with the
            // same canonical path.
            if (counts[id] >= 2)
                m_copies.emplace(id, std::move(paths));
        }
    }

    std::optional<std::int32_t> of(TavrasDockApp const& kept) const
    {
        if (kept.bundleID) {
            if (auto group = m_copies.find(platform::lowercased(*kept.bundleID)); group != m_copies.end()) {
                auto const own = TavrasDockApp::canonical(kept.path);
                // A process running from the copy's own path comes first.
                for (auto const& r : m_running) {
                    if (r.canonicalPath && *r.canonicalPath == own)
                        return r.app->pid;
                }
                // Next comes a process with this identifier that runs from none of the kept
                // copies' paths, or has no path. With copies at /A/X.app and /B/X.app, a process
                // from /B is passed over for the copy at /A.
                for (auto const& r : m_running) {
                    if (r.app->bundleID && platform::equalsIgnoringCase(*r.app->bundleID, *kept.bundleID)
                        && (!r.canonicalPath || !group->second.contains(*r.canonicalPath)))
                        return r.app->pid;
                }
                // Must not fall through to the loop below, where matches would accept another
                // copy's process by its identifier.
                return std::nullopt;
            }
        }
        for (auto const& r : m_running) {
            if (kept.matches(view(r.app->bundleID), view(r.app->path)))
                return r.app->pid;
        }
        return std::nullopt;
    }

private:
    std::vector<Running> const& m_running;
    std::map<std::string, std::set<std::string>> m_copies;
};

bool keptMatch(std::vector<detail::KeptEntry> const& row, Optional bundleID, Optional path)
{
    for (auto const& entry : row) {
        if (entry.app && entry.app->matches(bundleID, path))
            return true;
    }
    return false;
}

// An earlier extra app repeats a later one by bundle identifier when both
// have one, else by the later one's canonical path.
bool repeats(Running const& earlier, Running const& later)
{
    // The same order as in matches, but with the stored canonical paths, which saves resolving
    // them again for each pair.
    if (earlier.app->bundleID && later.app->bundleID)
        return platform::equalsIgnoringCase(*earlier.app->bundleID, *later.app->bundleID);
    return later.canonicalPath && earlier.canonicalPath && *later.canonicalPath == *earlier.canonicalPath;
}

}

bool isFinder(std::optional<std::string_view> bundleID, std::optional<std::string_view> path)
{
    static TavrasDockApp const finder { std::string(finderID), std::string(finderPath) };
    return finder.matches(bundleID, path);
}

std::vector<TavrasDockItem> items(std::vector<TavrasDockApp> const& pinned, std::vector<TavrasDockRunningApp> const& running,
    std::vector<TavrasDockApp> const& recents, int recentCount, std::vector<TavrasDockWidgetSlot> const& widgets,
    std::vector<TavrasDockMinimizedWindow> const& minimized, std::vector<std::string> const& folders,
    std::vector<std::string> const& files, std::vector<std::string> const& links, std::optional<std::string> const& downloads,
    bool onlyOpen)
{
    std::vector<Running> runningApps;
    runningApps.reserve(running.size());
    for (auto const& app : running)
        runningApps.push_back({ &app, app.path ? std::optional(TavrasDockApp::canonical(*app.path)) : std::nullopt });

    std::vector<TavrasDockItem> row;
    row.reserve(pinned.size() + widgets.size() + running.size() + folders.size() + files.size() + links.size() + minimized.size() + 8);

    std::optional<std::int32_t> finderPid;
    for (auto const& r : runningApps) {
        if (isFinder(view(r.app->bundleID), view(r.app->path))) {
            finderPid = r.app->pid;
            break;
        }
    }
    row.push_back(TavrasDockItem::make(Kind::of(Case::finder), std::string(finderID), std::string(finderPath), finderPid));

    auto const kept = detail::keptEntries(pinned, widgets);
    KeptProcesses const processes(kept, runningApps);
    int appIndex = 0;
    for (auto const& entry : kept) {
        if (entry.app) {
            auto const pid = processes.of(*entry.app);
            // Counted before a closed app is skipped, so the index does not depend on what is
            // shown: of A, B and C with B closed, C still gets 2.
            int const index = appIndex++;
            if (onlyOpen && !pid)
                continue;
            row.push_back(TavrasDockItem::make(Kind::pinned(index), entry.app->bundleID, entry.app->path, pid));
        } else {
            // Widgets have no process and are shown even when onlyOpen hides closed apps.
            auto const& slot = *entry.widget;
            row.push_back(TavrasDockItem::make(Kind::widget(slot.id, slot.kind, entry.insertedAt), {}, {}, {}, slot.span));
        }
    }

    std::vector<Running const*> extras;
    for (auto const& r : runningApps) {
        // Tested against the kept entries and not the tiles so far, which may lack some of them.
        // Of several processes of one app, the first listed gets the tile.
        if (isFinder(view(r.app->bundleID), view(r.app->path)) || keptMatch(kept, view(r.app->bundleID), view(r.app->path)))
            continue;
        bool repeated = false;
        for (auto const* earlier : extras)
            repeated = repeated || repeats(*earlier, r);
        if (!repeated)
            extras.push_back(&r);
    }

    std::vector<TavrasDockApp const*> recentApps;
    // Testing for less than 1 also keeps a negative count from turning into a huge unsigned limit.
    std::size_t const recentLimit = onlyOpen || recentCount < 1 ? 0 : static_cast<std::size_t>(recentCount);
    for (auto const& recent : recents) {
        if (recentApps.size() >= recentLimit)
            break;
        // Skipped apps do not use up the limit: with a count of 3 and the first two recents kept,
        // the next three that qualify are shown.
        if (isFinder(view(recent.bundleID), recent.path) || keptMatch(kept, view(recent.bundleID), recent.path))
            continue;
        bool runs = false;
        for (auto const& r : runningApps)
            runs = runs || recent.matches(view(r.app->bundleID), view(r.app->path));
        if (!runs)
            recentApps.push_back(&recent);
    }

    auto const divider = TavrasDockItem::make(Kind::of(Case::divider));
    // With a recentCount below 1 or with onlyOpen, running apps follow the kept ones without a
    // divider.
    if (!onlyOpen && recentCount >= 1 && (!extras.empty() || !recentApps.empty()))
        row.push_back(divider);
    for (auto const* r : extras)
        row.push_back(TavrasDockItem::make(Kind::of(Case::running), r->app->bundleID, r->app->path, r->app->pid));
    for (auto const* recent : recentApps)
        row.push_back(TavrasDockItem::make(Kind::of(Case::recent), recent->bundleID, recent->path));
    // Added even if no folder, file, link or window follows, so the Trash is set apart from the
    // apps in any case.
    row.push_back(divider);

    std::optional<std::string> const downloadsPath = downloads ? std::optional(TavrasDockApp::normalized(*downloads)) : std::nullopt;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // Compared as text apart from one trailing "/", with neither case nor links evened out.
        // The downloads path only changes the kind of a folder in the list; it adds no tile of its
        // own.
        bool const isDownloads = downloadsPath && TavrasDockApp::normalized(folders[i]) == *downloadsPath;
        row.push_back(TavrasDockItem::make(isDownloads ? Kind::of(Case::downloads) : Kind::folder(static_cast<int>(i)), {}, folders[i]));
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        row.push_back(TavrasDockItem::make(Kind::file(static_cast<int>(i)), {}, files[i]));
    // A link's text travels in the tile's path, where keys reads it.
    for (std::size_t i = 0; i < links.size(); ++i)
        row.push_back(TavrasDockItem::make(Kind::link(static_cast<int>(i)), {}, links[i]));
    for (std::size_t i = 0; i < minimized.size(); ++i) {
        auto const& window = minimized[i];
        // The path here is that of the window's app, and may be absent.
        row.push_back(TavrasDockItem::make(Kind::minimized(static_cast<int>(i)), {}, window.appPath, window.pid, {}, window.title));
    }
    row.push_back(TavrasDockItem::make(Kind::of(Case::trash)));
    return row;
}

RunningList running(std::vector<TavrasDockRunningApp> const& listed, std::set<std::int32_t> const& ended)
{
    RunningList result;
    for (auto const& app : listed) {
        // With 5 and 9 listed and 5 and 7 ended, 9 stays listed and 5 stays ended. Forgetting 7
        // lets a later process that is given this pid show up.
        if (ended.contains(app.pid))
            result.ended.insert(app.pid);
        else
            result.listed.push_back(app);
    }
    return result;
}

}
