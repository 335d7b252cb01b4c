/*
 * Keeps apps and their windows in a property list in the world's folder, and answers for them as a
 * slow or failing app would. read() and write() turn the file into App values and back without
 * locking. The functions that alter the list go through change(), which holds the world's lock
 * from the read to the write, so that two such changes cannot overwrite each other. windowsOf()
 * needs no file: it works on an App the caller already has.
 */
#include "Platform/DockWindowList.hpp"

#include "Platform/StandInWorld.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace tavras::platform::DockWindowList {

namespace fs = std::filesystem;

namespace {

// The accessibility errors of a window list that mean the app has no
// windows rather than that they cannot be listed.
constexpr int noValueError = -25212;
constexpr int attributeUnsupportedError = -25205;

fs::path listFile(fs::path const& world)
{
    return world / "Windows.plist";
}

// A missing key and a value that is no number both give 0, so an app entry without a pid is read
// as pid 0.
double numberAt(PropertyList const& dictionary, std::string_view key)
{
    auto const* value = dictionary.find(key);
    return value && value->number() ? *value->number() : 0;
}

bool boolAt(PropertyList const& dictionary, std::string_view key)
{
    return numberAt(dictionary, key) != 0;
}

// Keeps the value whatever its kind, so that a title or minimized flag of an unexpected kind goes
// back into the file unchanged at the next write.
std::optional<PropertyList> valueAt(PropertyList const& dictionary, std::string_view key)
{
    auto const* value = dictionary.find(key);
    return value ? std::optional<PropertyList>(*value) : std::nullopt;
}

// Both numbers, or nothing.
std::optional<std::pair<double, double>> pairAt(PropertyList const& dictionary, std::string_view first, std::string_view second)
{
    auto const* a = dictionary.find(first);
    auto const* b = dictionary.find(second);
    if (!a || !b || !a->number() || !b->number())
        return std::nullopt;
    return std::pair(*a->number(), *b->number());
}

// Runs `apply` on the list and writes it back only if that returns true. False means the list
// could not be read or `apply` found nothing to act on, and the file is then left alone; an
// exception from write() reaches the caller.
template<class Change>
bool change(fs::path const& world, Change&& apply)
{
    StandInWorld::Lock lock(world);
    auto apps = read(world);
    if (!apps || !apply(*apps))
        return false;
    write(world, *apps);
    return true;
}

}

bool isMinimized(Window const& window)
{
    return window.minimized && window.minimized->boolean() == true;
}

std::optional<std::vector<Seen>> windowsOf(App const& app, double messagingTimeout)
{
    // With a delay of 5 and a timeout of 2 this waits 2 seconds and gives nothing; with a delay of
    // 1 it waits 1 second and goes on. A delay equal to the timeout still counts as answered.
    if (app.answerDelay > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(app.answerDelay, messagingTimeout)));
    if (app.answerDelay > messagingTimeout)
        return std::nullopt;
    // An error wins over any windows the app also has listed.
    if (app.windowsError) {
        if (*app.windowsError == noValueError || *app.windowsError == attributeUnsupportedError)
            return std::vector<Seen> {};
        return std::nullopt;
    }
    std::vector<Seen> seen;
    // The index counts skipped windows too: if window 0 has no size, the first one reported has
    // index 1, which is what minimize() expects.
    for (std::size_t i = 0; i < app.windows.size(); ++i) {
        auto const& window = app.windows[i];
        if (!window.position || !window.size)
            continue;
        auto const* title = window.title ? window.title->string() : nullptr;
        seen.push_back({ i, title ? *title : std::string(), { window.position->x, window.position->y, window.size->width, window.size->height }, isMinimized(window) });
    }
    return seen;
}

std::optional<std::vector<App>> read(fs::path const& world)
{
    std::optional<PropertyList> list;
    try {
        list = PropertyList::readFile(listFile(world));
    } catch (PropertyListError const&) {
        return std::nullopt;
    }
    if (!list || !list->array())
        return std::nullopt;
    std::vector<App> apps;
    for (auto const& entry : *list->array()) {
        App app;
        app.pid = static_cast<int>(numberAt(entry, "pid"));
        app.hidden = boolAt(entry, "hidden");
        // An entry without a policy stays regular, but one with an unknown policy fails the whole
        // read. change() then writes nothing, so the unknown value is not replaced by a default.
        if (auto const* policy = entry.find("activationPolicy")) {
            auto const known = policy->string() ? fromRawValue<ActivationPolicy>(*policy->string()) : std::nullopt;
            if (!known)
                return std::nullopt;
            app.activationPolicy = *known;
        }
        if (auto const* error = entry.find("windowsError"); error && error->number())
            app.windowsError = static_cast<int>(*error->number());
        app.answerDelay = numberAt(entry, "answerDelay");
        if (auto const* windows = entry.find("windows"); windows && windows->array()) {
            for (auto const& w : *windows->array()) {
                Window window { valueAt(w, "title"), std::nullopt, std::nullopt, valueAt(w, "minimized") };
                // Half a pair counts as none: a window with x but no y has no position, and
                // windowsOf() passes over it.
                if (auto const position = pairAt(w, "x", "y"))
                    window.position = Point { position->first, position->second };
                if (auto const size = pairAt(w, "width", "height"))
                    window.size = Size { size->first, size->second };
                app.windows.push_back(std::move(window));
            }
        }
        apps.push_back(std::move(app));
    }
    return apps;
}

// Builds the file anew from the App values, so a key that read() does not pick up is gone
// afterwards: a new field needs its lines in both functions. Absent optionals are left out rather
// than written as some empty value, so they read back as absent.
void write(fs::path const& world, std::vector<App> const& apps)
{
    // Member by member: g++ 12 warns falsely on initialiser lists of values.
    PropertyList::Array list;
    for (auto const& app : apps) {
        PropertyList::Array windows;
        for (auto const& w : app.windows) {
            PropertyList::Dictionary window;
            if (w.title)
                window["title"] = *w.title;
            if (w.position) {
                window["x"] = w.position->x;
                window["y"] = w.position->y;
            }
            if (w.size) {
                window["width"] = w.size->width;
                window["height"] = w.size->height;
            }
            if (w.minimized)
                window["minimized"] = *w.minimized;
            windows.emplace_back(std::move(window));
        }
        PropertyList::Dictionary entry;
        entry["pid"] = app.pid;
        entry["hidden"] = app.hidden;
        entry["windows"] = std::move(windows);
        entry["activationPolicy"] = rawValue(app.activationPolicy);
        if (app.windowsError)
            entry["windowsError"] = *app.windowsError;
        // Zero is also what read() makes of a missing key, so leaving it out loses nothing.
        if (app.answerDelay != 0)
            entry["answerDelay"] = app.answerDelay;
        list.emplace_back(std::move(entry));
    }
    PropertyList(std::move(list)).writeFile(listFile(world));
}

bool minimize(fs::path const& world, int pid, std::size_t window)
{
    return change(world, [&](std::vector<App>& apps) {
        for (auto& app : apps) {
            // `window` is a position in the app's full list, as in Seen::index. One past the end
            // matches nothing, so the result is false and the file is not written.
            if (app.pid == pid && window < app.windows.size()) {
                app.windows[window].minimized = true;
                return true;
            }
        }
        return false;
    });
}

bool hide(fs::path const& world, int pid)
{
    return change(world, [&](std::vector<App>& apps) {
        for (auto& app : apps) {
            if (app.pid == pid) {
                // Hiding an app that is already hidden also succeeds and writes the file again.
                app.hidden = true;
                return true;
            }
        }
        return false;
    });
}

void giveEverythingBack(fs::path const& world)
{
    change(world, [](std::vector<App>& apps) {
        for (auto& app : apps) {
            app.hidden = false;
            // A value of another kind already reads as on screen: it stays
            // as it was written.
            for (auto& window : app.windows) {
                if (isMinimized(window))
                    window.minimized = false;
            }
        }
        // Counts as a change even if nothing was hidden or minimised, so a readable list is always
        // written back. One that cannot be read is left as it is, without word to the caller.
        return true;
    });
}

}
