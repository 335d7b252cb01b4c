/*
 * Builds the menu of a clicked tile as a tree of plain entries, without showing or carrying out
 * anything. entries() picks a builder by the tile's kind, and the builders assemble their lists
 * from the small helpers above them. The English titles are also what DockMenuTitles looks up by
 * exact match, so a title listed there must be changed in both places.
 */
#include "TavraKit/DockMenuModel.hpp"

namespace tavras::DockMenuModel {

using K = Action::Kind;
using dock::MinimizeEffect;
using dock::StackStyle;
using Display = DockStackOptions::Display;
using Sort = DockStackOptions::Sort;

namespace {

Entry item(std::string title, Action action, bool checked = false)
{
    return Entry::of({ action, std::move(title), checked });
}

Entry options(std::vector<Entry> entries)
{
    return Entry::submenu("Options", std::move(entries));
}

Entry keepItem(App const& app)
{
    // Removal is offered for a kept app that isn't running. In the other cases the item is Keep in
    // Dock, ticked when the app is already kept.
    if (app.kept && !app.running)
        return item("Remove from Dock", Action::of(K::removeFromDock));
    return item("Keep in Dock", Action::of(K::keepInDock), app.kept);
}

void hideOrShow(std::vector<Entry>& menu, bool hidden)
{
    menu.push_back(hidden ? item("Show", Action::of(K::show)) : item("Hide", Action::of(K::hide)));
}

std::vector<Entry> appMenu(App const& app)
{
    auto appOptions = options({ keepItem(app), item("Open at Login", Action::of(K::openAtLogin), app.opensAtLogin),
        item("Show in Finder", Action::of(K::showInFinder)), Entry::separator(), Entry::tavras() });
    // Without a running process there are no windows to list and nothing to hide or quit, so the
    // menu shrinks to the options and Open.
    if (!app.running)
        return { std::move(appOptions), Entry::separator(), item("Open", Action::of(K::open)) };
    std::vector<Entry> menu { Entry::windows(), Entry::separator(), std::move(appOptions), Entry::separator(),
        item("Show All Windows", Action::of(K::showAllWindows)) };
    hideOrShow(menu, app.hidden);
    menu.push_back(item("Quit", Action::of(K::quit)));
    // The last three values are unchecked, enabled and alternate. An alternate replaces the item
    // before it, so this one must directly follow Quit.
    menu.push_back(Entry::of({ Action::of(K::forceQuit), "Force Quit", false, true, true }));
    return menu;
}

void section(std::vector<Entry>& menu, std::string title, std::vector<Entry> items)
{
    menu.push_back(Entry::header(std::move(title)));
    for (auto& entry : items)
        menu.push_back(std::move(entry));
    // Each section closes with its own separator, so callers append the next part without adding
    // one.
    menu.push_back(Entry::separator());
}

std::string capitalised(std::string_view word)
{
    std::string text(word);
    // Changes an ASCII lower-case first letter and nothing else, so "fan" becomes "Fan". The test
    // for an empty word keeps text[0] from being read as a letter that isn't there.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::vector<Entry> stackMenu(std::string const& name, DockStackOptions::Resolved const& shown)
{
    std::vector<Entry> menu;
    std::vector<Entry> sorts;
    for (auto sort : platform::allCases<Sort>())
        sorts.push_back(item(std::string(title(sort)), Action::sortBy(sort), sort == shown.sort));
    section(menu, "Sort by", std::move(sorts));
    std::vector<Entry> displays;
    for (auto display : platform::allCases<Display>())
        displays.push_back(item(std::string(title(display)), Action::displayAs(display), display == shown.display));
    section(menu, "Display as", std::move(displays));
    std::vector<Entry> views;
    // The styles are listed by hand, unlike the sort and display loops, so a new style stays out
    // of the menu until it is added here.
    for (auto view : { StackStyle::fan, StackStyle::grid, StackStyle::list, StackStyle::automatic })
        views.push_back(item(capitalised(platform::rawValue(view)), Action::viewAs(view), view == shown.view));
    section(menu, "View content as", std::move(views));
    menu.push_back(options({ item("Remove from Dock", Action::of(K::removeFromDock)), item("Show in Finder", Action::of(K::showInFinder)) }));
    menu.push_back(Entry::separator());
    // DockMenuTitles::nameOpened() takes this exact form apart again, curly quotes included, so
    // the two must change together.
    menu.push_back(item("Open \u201C" + name + "\u201D", Action::of(K::open)));
    return menu;
}

std::vector<Entry> backgroundMenu(Background const& background)
{
    std::vector<Entry> positions;
    for (auto [position, title] : { std::pair { DockPosition::left, "Left" }, std::pair { DockPosition::bottom, "Bottom" }, std::pair { DockPosition::right, "Right" } })
        positions.push_back(item(title, Action::moveTo(position), position == background.position));
    std::vector<Entry> effects;
    for (auto [effect, title] : { std::pair { MinimizeEffect::genie, "Genie Effect" }, std::pair { MinimizeEffect::scale, "Scale Effect" } })
        effects.push_back(item(title, Action::minimizeUsing(effect), effect == background.minimizeEffect));
    // The toggle titles name the change to be made, not the present state: a Dock that hides shows
    // "Turn Hiding Off". The action is the same either way.
    return {
        item(background.hides ? "Turn Hiding Off" : "Turn Hiding On", Action::of(K::toggleHiding)),
        item(background.magnifies ? "Turn Magnification Off" : "Turn Magnification On", Action::of(K::toggleMagnification)),
        Entry::separator(),
        Entry::submenu("Position on Screen", std::move(positions)),
        Entry::submenu("Minimize Using", std::move(effects)),
        Entry::separator(),
        item("Dock Settings\u2026", Action::of(K::dockSettings)),
        Entry::separator(),
        item("Add Widget\u2026", Action::of(K::addWidget)),
        Entry::tavras(),
    };
}

}

std::vector<Entry> entries(Tile const& tile)
{
    switch (tile.kind) {
    case Tile::Kind::app:
        return appMenu(tile.app);
    case Tile::Kind::finder: {
        // Unlike an app, the Finder gets no keep, login or quit items, and its options hold just
        // the product's own entries.
        std::vector<Entry> menu { Entry::windows(), Entry::separator(), options({ Entry::tavras() }), Entry::separator(),
            item("Show All Windows", Action::of(K::showAllWindows)) };
        hideOrShow(menu, tile.hidden);
        return menu;
    }
    case Tile::Kind::stack:
        return stackMenu(tile.name, tile.shown);
    case Tile::Kind::trash:
        // The fourth value is `enabled`, so an empty Trash still shows the item but it can't be
        // chosen.
        return { item("Open", Action::of(K::open)), Entry::of({ Action::of(K::emptyTrash), "Empty Trash", false, tile.full }) };
    case Tile::Kind::background:
        return backgroundMenu(tile.background);
    case Tile::Kind::file:
        return { options({ item("Remove from Dock", Action::of(K::removeFromDock)), item("Show in Finder", Action::of(K::showInFinder)) }),
            Entry::separator(), item("Open", Action::of(K::open)) };
    case Tile::Kind::link:
        return { options({ item("Remove from Dock", Action::of(K::removeFromDock)) }), Entry::separator(), item("Open", Action::of(K::open)) };
    case Tile::Kind::minimized:
        return { item("Show", Action::of(K::show)) };
    }
    // Reached just for a value outside the enum, since the switch handles all its kinds.
    return {};
}

}
