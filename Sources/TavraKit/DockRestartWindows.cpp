/*
 * Records which windows are minimised and which apps are hidden, then minimises and hides them
 * again by repeated polling. A capture turns the keeper's listing into a snapshot plus handles to
 * the minimised windows, and the restart checks judge that snapshot. putBack works on its own
 * copy, from which entries leave once they are matched to a window or seen hidden. It then keeps
 * watching what it asked for, and asks again when a window or app is back on screen.
 */
#include "TavraKit/DockRestartWindows.hpp"

#include "TavraKit/DockRestart.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::DockRestartWindows {

namespace {

// Each component may differ by up to 2 points: a minX of 100 matches 102 but not 103.
bool close(DockRect const& a, DockRect const& b)
{
    return std::abs(a.minX - b.minX) <= 2 && std::abs(a.minY - b.minY) <= 2 && std::abs(a.width - b.width) <= 2 && std::abs(a.height - b.height) <= 2;
}

std::set<std::int32_t> minus(std::set<std::int32_t> const& a, std::set<std::int32_t> const& b)
{
    std::set<std::int32_t> result;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(result, result.end()));
    return result;
}

std::set<std::int32_t> both(std::set<std::int32_t> const& a, std::set<std::int32_t> const& b)
{
    std::set<std::int32_t> result;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(result, result.end()));
    return result;
}

std::vector<Window> windowsOf(std::vector<Keeper::Listed> const& listed)
{
    std::vector<Window> windows;
    windows.reserve(listed.size());
    for (auto const& entry : listed)
        windows.push_back(entry.window);
    return windows;
}

// Needs a definite false: an unreadable state compares unequal to false, so such a window is not
// asked again.
bool answersNotMinimized(Keeper::Listed const& entry)
{
    return entry.isMinimizedNow && entry.isMinimizedNow() == false;
}

}

Snapshot Snapshot::of(std::vector<Window> const& windows, std::set<std::int32_t> hiddenApps, bool isComplete)
{
    Snapshot snapshot;
    for (auto const& window : windows) {
        if (window.isMinimized)
            snapshot.minimized.push_back(window);
    }
    // A second pass, since an app's minimised window may be listed after its visible one.
    for (auto const& window : windows) {
        bool const appHasMinimised = std::any_of(snapshot.minimized.begin(), snapshot.minimized.end(), [&](Window const& m) { return m.pid == window.pid; });
        if (!window.isMinimized && appHasMinimised)
            snapshot.visible.push_back(window);
    }
    snapshot.hiddenApps = std::move(hiddenApps);
    snapshot.isComplete = isComplete;
    return snapshot;
}

// Claims each listed window at most once. Windows already minimised, or matching one that must
// stay on screen, are ruled out first. Exact frame matches then run for all entries before
// title-only ones, so a moved window cannot claim a listed window that another entry matches
// exactly.
std::vector<std::size_t> Snapshot::takeWindowsToMinimize(std::vector<Window> const& listed)
{
    std::vector<bool> taken(listed.size(), false);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        auto const& window = listed[i];
        taken[i] = window.isMinimized || std::any_of(visible.begin(), visible.end(), [&](Window const& v) {
            return v.pid == window.pid && v.title == window.title && close(v.frame, window.frame);
        });
    }
    std::vector<std::size_t> result;
    auto takeFirst = [&](auto const& matches) -> bool {
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (!taken[i] && matches(listed[i])) {
                taken[i] = true;
                result.push_back(i);
                return true;
            }
        }
        return false;
    };
    std::vector<Window> left;
    for (auto const& m : minimized) {
        if (!takeFirst([&](Window const& w) { return w.pid == m.pid && w.title == m.title && close(w.frame, m.frame); }))
            left.push_back(m);
    }
    std::vector<Window> stays;
    // A restored window may have another frame, so the title alone is enough here; an empty title
    // would match unrelated untitled windows of the app.
    for (auto const& m : left) {
        if (m.title.empty() || !takeFirst([&](Window const& w) { return w.pid == m.pid && w.title == m.title; }))
            stays.push_back(m);
    }
    minimized = std::move(stays);
    return result;
}

// An app leaves only when it was asked to hide in an earlier call and is now seen hidden. With
// hiddenApps {5, 7} and only 7 hidden now, the first call returns {5}; once both are hidden, 5
// leaves but 7 stays, still watched in case it shows later.
std::set<std::int32_t> Snapshot::takeAppsToHide(std::set<std::int32_t> const& hiddenNow, std::set<std::int32_t> const& running)
{
    hiddenApps = both(hiddenApps, running);
    auto const done = both(hiddenNow, hidingAgain);
    hiddenApps = minus(hiddenApps, done);
    hidingAgain = both(hiddenApps, minus(hidingAgain, done));
    auto const toHide = minus(hiddenApps, hiddenNow);
    hidingAgain.insert(toHide.begin(), toHide.end());
    return toHide;
}

Keeper::Capture Keeper::capture() const
{
    auto listed = windows(std::nullopt);
    // A failed listing also yields no entries, so this flag is what tells it apart from a listing
    // with no minimised windows.
    bool const isComplete = listed.has_value();
    std::vector<Listed> entries = listed ? std::move(*listed) : std::vector<Listed> {};
    Capture result;
    result.snapshot = Snapshot::of(windowsOf(entries), hiddenApps(), isComplete);
    for (auto& entry : entries) {
        if (entry.window.isMinimized)
            result.minimized.push_back(std::move(entry));
    }
    return result;
}

std::optional<std::size_t> Keeper::minimisedCount() const
{
    auto const captured = capture();
    if (!captured.snapshot.isComplete || (seesWindows && !seesWindows()))
        return std::nullopt;
    return captured.snapshot.minimized.size();
}

bool Keeper::allowsRestart(Snapshot const& snapshot) const
{
    if (!seesWindows)
        return true;
    return seesWindows() && snapshot.isComplete && snapshot.minimized.empty();
}

void Keeper::putBack(Snapshot snapshot, std::vector<Listed> const& kept, double seconds, std::function<void(double)> const& wait) const
{
    constexpr double step = 0.1;
    std::vector<Listed> asked;
    std::set<std::int32_t> hiddenByUs;
    double quiet = 0;
    double elapsed = 0;
    double const deadline = seconds + DockRestart::putBackSettle;
    for (;;) {
        std::set<std::int32_t> pids;
        for (auto const& window : snapshot.minimized)
            pids.insert(window.pid);
        std::vector<Listed> listed;
        if (!pids.empty()) {
            if (auto found = windows(pids))
                listed = std::move(*found);
        }
        std::vector<Listed> fresh;
        for (auto index : snapshot.takeWindowsToMinimize(windowsOf(listed)))
            fresh.push_back(listed[index]);
        // Handles taken before the restart may still reach their windows.
        std::erase_if(snapshot.minimized, [&](Window const& window) {
            // A kept handle is used only if the new listing gave no match and the handle itself
            // reports its window as not minimised.
            for (auto const& entry : kept) {
                if (entry.window == window && answersNotMinimized(entry)) {
                    fresh.push_back(entry);
                    return true;
                }
            }
            return false;
        });
        std::vector<Listed> retry;
        // Checked before the fresh windows join the asked ones, so no window is retried in the
        // round that first asks for it.
        for (auto const& entry : asked) {
            if (answersNotMinimized(entry))
                retry.push_back(entry);
        }
        for (auto const& entry : fresh)
            entry.minimize();
        for (auto const& entry : retry)
            entry.minimize();
        asked.insert(asked.end(), fresh.begin(), fresh.end());

        auto const hiddenNow = hiddenApps();
        auto const running = runningApps();
        auto const toHide = snapshot.takeAppsToHide(hiddenNow, running);
        // Apps that have quit drop out; otherwise they would keep the loop busy and be asked to
        // hide again.
        hiddenByUs = both(hiddenByUs, running);
        // These have already left the snapshot, so takeAppsToHide no longer reports them.
        auto const shownAgain = minus(minus(hiddenByUs, hiddenNow), toHide);
        auto hideNow = toHide;
        hideNow.insert(shownAgain.begin(), shownAgain.end());
        for (auto pid : hideNow)
            hide(pid);
        hiddenByUs.insert(toHide.begin(), toHide.end());

        if (!fresh.empty() || !retry.empty() || !toHide.empty() || !shownAgain.empty())
            quiet = 0;
        else
            quiet += step;
        bool const busy = !asked.empty() || !hiddenByUs.empty();
        // Entries still outstanding get the plain time limit, or the longer deadline once anything
        // was asked for. With nothing outstanding, the loop ends after 1.5 quiet seconds or at the
        // deadline: for 4 seconds given, that is 5.5.
        bool const goOn = !snapshot.isEmpty() ? elapsed < (busy ? deadline : seconds) : busy && elapsed < deadline && quiet < DockRestart::putBackSettle;
        if (!goOn)
            return;
        wait(step);
        elapsed += step;
    }
}

}
