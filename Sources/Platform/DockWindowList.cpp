#include "Platform/DockWindowList.hpp"

#include "Platform/PropertyList.hpp"
#include "Platform/StandInWorld.hpp"

namespace tavras::platform::DockWindowList {

namespace fs = std::filesystem;

namespace {

fs::path listFile(fs::path const& world)
{
    return world / "Windows.plist";
}

double numberAt(PropertyList const& dictionary, std::string_view key)
{
    auto const* value = dictionary.find(key);
    return value && value->number() ? *value->number() : 0;
}

bool boolAt(PropertyList const& dictionary, std::string_view key)
{
    return numberAt(dictionary, key) != 0;
}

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
        if (auto const* windows = entry.find("windows"); windows && windows->array()) {
            for (auto const& w : *windows->array()) {
                auto const* title = w.find("title");
                app.windows.push_back({ title && title->string() ? *title->string() : "", numberAt(w, "x"), numberAt(w, "y"), numberAt(w, "width"), numberAt(w, "height"), boolAt(w, "minimized") });
            }
        }
        apps.push_back(std::move(app));
    }
    return apps;
}

void write(fs::path const& world, std::vector<App> const& apps)
{
    // Member by member: g++ 12 warns falsely on initialiser lists of values.
    PropertyList::Array list;
    for (auto const& app : apps) {
        PropertyList::Array windows;
        for (auto const& w : app.windows) {
            PropertyList::Dictionary window;
            window["title"] = w.title;
            window["x"] = w.x;
            window["y"] = w.y;
            window["width"] = w.width;
            window["height"] = w.height;
            window["minimized"] = w.minimized;
            windows.emplace_back(std::move(window));
        }
        PropertyList::Dictionary entry;
        entry["pid"] = app.pid;
        entry["hidden"] = app.hidden;
        entry["windows"] = std::move(windows);
        list.emplace_back(std::move(entry));
    }
    PropertyList(std::move(list)).writeFile(listFile(world));
}

bool minimize(fs::path const& world, int pid, std::size_t window)
{
    return change(world, [&](std::vector<App>& apps) {
        for (auto& app : apps) {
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
            for (auto& window : app.windows)
                window.minimized = false;
        }
        return true;
    });
}

}
