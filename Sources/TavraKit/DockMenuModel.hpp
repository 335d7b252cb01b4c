#pragma once

#include "TavraKit/DockEnumerations.hpp"
#include "TavraKit/DockStackOptions.hpp"

#include <string>
#include <vector>

namespace tavras {

// What the menu of a Tavras Dock tile, or of its background, holds. The app
// shows it, fills in the two placeholders and carries out the actions.
namespace DockMenuModel {

struct App {
    bool running = false;
    bool hidden = false;
    bool kept = false;
    bool opensAtLogin = false;

    bool operator==(App const&) const = default;
};

struct Background {
    bool hides = false;
    bool magnifies = false;
    DockPosition position = DockPosition::bottom;
    dock::MinimizeEffect minimizeEffect = dock::MinimizeEffect::genie;

    bool operator==(Background const&) const = default;
};

// The clicked thing. `hidden` is the Finder's, `full` the Trash's; `name`
// and `shown` a stack's.
struct Tile {
    enum class Kind { app, finder, stack, trash, background, file, link, minimized };

    Kind kind = Kind::app;
    App app;
    bool hidden = false;
    bool full = false;
    std::string name;
    DockStackOptions::Resolved shown;
    Background background;

    static Tile ofApp(App app) { return { Kind::app, app, false, false, {}, {}, {} }; }
    static Tile finder(bool hidden) { return { Kind::finder, {}, hidden, false, {}, {}, {} }; }
    static Tile stack(std::string name, DockStackOptions::Resolved shown) { return { Kind::stack, {}, false, false, std::move(name), shown, {} }; }
    static Tile trash(bool full) { return { Kind::trash, {}, false, full, {}, {}, {} }; }
    static Tile ofBackground(Background background) { return { Kind::background, {}, false, false, {}, {}, background }; }
    static Tile of(Kind kind) { return { kind, {}, false, false, {}, {}, {} }; }

    bool operator==(Tile const&) const = default;
};

// The first five carry the value that choosing the item selects.
struct Action {
    enum class Kind {
        sort,
        display,
        view,
        position,
        minimizeEffect,
        keepInDock,
        removeFromDock,
        openAtLogin,
        showInFinder,
        showAllWindows,
        hide,
        show,
        quit,
        forceQuit,
        open,
        emptyTrash,
        toggleHiding,
        toggleMagnification,
        dockSettings,
        addWidget,
    };

    Kind kind = Kind::open;
    DockStackOptions::Sort sort = DockStackOptions::Sort::name;
    DockStackOptions::Display display = DockStackOptions::Display::folder;
    dock::StackStyle view = dock::StackStyle::automatic;
    DockPosition position = DockPosition::bottom;
    dock::MinimizeEffect minimizeEffect = dock::MinimizeEffect::genie;

    static Action of(Kind kind) { return { kind }; }
    static Action sortBy(DockStackOptions::Sort sort) { return { Kind::sort, sort }; }
    static Action displayAs(DockStackOptions::Display display) { return { Kind::display, {}, display }; }
    static Action viewAs(dock::StackStyle view) { return { Kind::view, {}, {}, view }; }
    static Action moveTo(DockPosition position) { return { Kind::position, {}, {}, {}, position }; }
    static Action minimizeUsing(dock::MinimizeEffect effect) { return { Kind::minimizeEffect, {}, {}, {}, {}, effect }; }

    bool operator==(Action const&) const = default;
};

struct Item {
    Action action;
    // English; the caller localises it through DockMenuTitles.
    std::string title;
    bool checked = false;
    bool enabled = true;
    // Shown in place of the item before it while a modifier key is held.
    bool alternate = false;

    bool operator==(Item const&) const = default;
};

struct Entry {
    // `windows`: the caller lists the app's windows here; `tavras`: the
    // product's own items for the tile.
    enum class Kind { item, header, submenu, separator, windows, tavras };

    Kind kind = Kind::separator;
    Item item;
    // A header's or submenu's title.
    std::string title;
    std::vector<Entry> entries;

    static Entry of(Item item) { return { Kind::item, std::move(item), {}, {} }; }
    static Entry header(std::string title) { return { Kind::header, {}, std::move(title), {} }; }
    static Entry submenu(std::string title, std::vector<Entry> entries) { return { Kind::submenu, {}, std::move(title), std::move(entries) }; }
    static Entry separator() { return { Kind::separator, {}, {}, {} }; }
    static Entry windows() { return { Kind::windows, {}, {}, {} }; }
    static Entry tavras() { return { Kind::tavras, {}, {}, {} }; }

    bool operator==(Entry const&) const = default;
};

std::vector<Entry> entries(Tile const& tile);

}

}
