/*
 * Keeps the ordered list of placed widgets, edits it by id, and reads and writes it as settings.
 * Decoding runs in a fixed order: zones, shared settings, widgets, removal of old seeds, then the
 * former shared style, and later steps rely on earlier ones. List order matters throughout, since
 * lookups take the first match and edits that arrange a widget put it at the front. The scene
 * clock is told apart by its design and is left out of shared styling.
 */
#include "TavraKit/Widgets/DesktopWidgets.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/Lossy.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace tavras {

namespace {

bool isSceneClock(WidgetInstance const& widget)
{
    return widget.design() == WidgetDesign::sceneClock;
}

auto firstWithID(std::vector<WidgetInstance>& instances, std::string_view id)
{
    return std::find_if(instances.begin(), instances.end(), [id](auto const& widget) { return widget.id() == id; });
}

// Takes the widget by value because the erase destroys the element at the position. The position
// must be valid on entry, and other iterators into the list must not be used afterwards.
void bringToFront(std::vector<WidgetInstance>& instances, std::vector<WidgetInstance>::iterator position, WidgetInstance widget)
{
    instances.erase(position);
    instances.insert(instances.begin(), std::move(widget));
}

// The widgets an earlier version seeded unasked; removed while untouched.
bool isUntouchedSeed(WidgetInstance const& widget)
{
    // A seed that was moved to the Dock or given a spot of its own counts as touched, whatever
    // else it holds.
    if (widget.place() != WidgetPlace::desktop())
        return false;
    if (widget.id() == "countdowns" || widget.id() == "focus") {
        auto const kind = widget.id() == "countdowns" ? WidgetKind::countdowns : WidgetKind::focus;
        auto const size = kind == WidgetKind::countdowns ? WidgetSize::medium : WidgetSize::small;
        // The whole widget is compared with a freshly made one, so a change to a single compared
        // field is enough to keep it.
        return widget == WidgetInstance::make(widget.id(), kind, size, WidgetDesign::number);
    }
    if (widget.id() == DesktopWidgets::sceneClockID) {
        auto const& seed = DesktopWidgets::sceneClock();
        // Only these four fields count here, so a scene clock that differs from the seed just in
        // its lettering is still taken as untouched.
        return widget.kind() == seed.kind() && widget.design() == seed.design() && widget.size() == seed.size()
            && widget.style() == seed.style();
    }
    return false;
}

// Readable elements of a list, or nothing when the value is no list.
template<class T>
std::optional<std::vector<T>> readableElements(platform::Decoder const& d, std::string_view key)
{
    // Callers tell nothing from an empty list: without an instances list the older form is read,
    // while an empty one means the person has no widgets.
    if (!d.hasValue(key) || !d.at(key).isArray())
        return std::nullopt;
    return presentValues(d.at(key).as<std::vector<Lossy<T>>>());
}

template<class T>
std::map<std::string, T> readableEntries(platform::Decoder const& d, std::string_view key)
{
    if (!d.hasValue(key) || !d.at(key).isObject())
        return {};
    return presentValues(d.at(key).as<std::map<std::string, Lossy<T>>>());
}

// The store before widgets had sizes: at most one widget per kind.
std::vector<WidgetInstance> widgetsBeforeSizes(platform::Decoder const& d)
{
    auto const enabled = readableElements<std::string>(d, "enabled");
    if (!enabled)
        return {};
    auto const spots = readableEntries<WidgetSpot>(d, "spots");
    auto const styles = readableEntries<WidgetStyle>(d, "styles");
    static constexpr std::array migrated {
        WidgetKind::quote, WidgetKind::countdowns, WidgetKind::focus, WidgetKind::calendar, WidgetKind::worldClocks,
        WidgetKind::moon, WidgetKind::progress, WidgetKind::cpu, WidgetKind::gpu, WidgetKind::memory,
        WidgetKind::battery, WidgetKind::network, WidgetKind::disk,
    };
    std::vector<WidgetInstance> widgets;
    for (auto kind : migrated) {
        // The stored word of the kind is the key into all three older collections and also forms
        // the new id, such as "migrated-" plus the word. As a kind is visited once, the ids are
        // distinct even if a word is repeated in the stored list. The result follows the order of
        // the table above, not the stored order.
        auto const word = std::string(platform::rawValue(kind));
        if (std::find(enabled->begin(), enabled->end(), word) == enabled->end())
            continue;
        std::optional<WidgetStyle> style;
        if (auto found = styles.find(word); found != styles.end())
            style = found->second;
        auto place = WidgetPlace::desktop();
        // An invalid spot does not cost the person the widget; it falls back to the plain desktop
        // place.
        if (auto found = spots.find(word); found != spots.end() && found->second.isValid())
            place = WidgetPlace::desktop(found->second);
        widgets.push_back(WidgetInstance::make("migrated-" + word, kind, std::nullopt, std::nullopt, style, std::nullopt, {}, place));
    }
    return widgets;
}

std::vector<WidgetInstance> storedWidgets(platform::Decoder const& d)
{
    auto readable = readableElements<WidgetInstance>(d, "instances");
    if (!readable)
        return widgetsBeforeSizes(d);
    std::vector<WidgetInstance> widgets;
    std::set<std::string> seen;
    for (auto& widget : *readable) {
        // The limit counts widgets that were kept, so duplicates passed over earlier do not use up
        // places.
        if (widgets.size() == DesktopWidgets::maxInstances)
            break;
        // The first widget with an id wins. Lookups by id stop at the first match, so a later
        // duplicate could not be reached by them.
        if (seen.insert(widget.id()).second)
            widgets.push_back(std::move(widget));
    }
    return widgets;
}

}

std::vector<std::string> DesktopWidgets::defaultWorldClocks()
{
    return { "Europe/London", "America/New_York", "Asia/Tokyo" };
}

WidgetInstance const& DesktopWidgets::sceneClock()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // later callers.
    static WidgetInstance const seed = WidgetInstance::make(std::string(sceneClockID), WidgetKind::clock, WidgetSize::large,
        WidgetDesign::sceneClock,
        WidgetStyle { .card = WidgetStyle::Card::none, .cornerRadius = 16, .font = WidgetStyle::Font::look });
    return seed;
}

bool DesktopWidgets::contains(WidgetKind kind) const
{
    return std::any_of(instances.begin(), instances.end(), [kind](auto const& widget) { return widget.kind() == kind; });
}

std::optional<WidgetInstance> DesktopWidgets::instance(std::string_view id) const
{
    for (auto const& widget : instances) {
        if (widget.id() == id)
            return widget;
    }
    return std::nullopt;
}

std::vector<WidgetInstance> DesktopWidgets::desktopInstances() const
{
    std::vector<WidgetInstance> result;
    std::copy_if(instances.begin(), instances.end(), std::back_inserter(result), [](auto const& widget) { return !widget.place().isDock(); });
    return result;
}

std::vector<WidgetInstance> DesktopWidgets::dockInstances() const
{
    std::vector<WidgetInstance> result;
    std::copy_if(instances.begin(), instances.end(), std::back_inserter(result), [](auto const& widget) { return widget.place().isDock(); });
    return result;
}

std::optional<WidgetInstance> DesktopWidgets::sceneClockInstance() const
{
    for (auto const& widget : instances) {
        if (isSceneClock(widget))
            return widget;
    }
    return std::nullopt;
}

std::optional<WidgetInstance> DesktopWidgets::add(WidgetKind kind, std::optional<WidgetSize> size, std::optional<WidgetDesign> design,
    WidgetPlace place, std::string id)
{
    if (instances.size() >= maxInstances)
        return std::nullopt;
    // Style is left unset, so the widget shows the standard style until it is given one.
    auto widget = WidgetInstance::make(std::move(id), kind, size, design, std::nullopt, std::nullopt, {}, std::move(place));
    instances.insert(instances.begin(), widget);
    return widget;
}

void DesktopWidgets::remove(std::string_view id)
{
    std::erase_if(instances, [id](auto const& widget) { return widget.id() == id; });
}

bool DesktopWidgets::move(std::string_view id, WidgetPlace place)
{
    auto found = firstWithID(instances, id);
    if (found == instances.end())
        return false;
    // Works on a copy, because bringing the widget to the front erases the original. A move to the
    // place it already has still changes the order and returns true.
    auto widget = *found;
    widget.setPlace(std::move(place));
    bringToFront(instances, found, std::move(widget));
    return true;
}

void DesktopWidgets::update(std::string_view id, bool arranged, std::function<void(WidgetInstance&)> const& change)
{
    auto found = firstWithID(instances, id);
    if (found == instances.end())
        return;
    // The change is applied to a copy, so the stored widget stays as it was if the callback
    // throws.
    auto widget = *found;
    change(widget);
    // Without arranging, the copy is written back to the same position and the order of the list
    // is kept.
    if (arranged)
        bringToFront(instances, found, std::move(widget));
    else
        *found = std::move(widget);
}

bool DesktopWidgets::useStyleEverywhere(std::optional<WidgetStyle> const& style)
{
    bool changed = false;
    for (auto& widget : instances) {
        // An unset style and an explicitly set standard style compare as different, although both
        // are shown alike. countDifferent uses the same condition, so its count is the number of
        // widgets this loop would change; keep the two in step.
        if (!isSceneClock(widget) && widget.style() != style) {
            widget.setStyle(style);
            changed = true;
        }
    }
    return changed;
}

std::size_t DesktopWidgets::countDifferent(std::optional<WidgetStyle> const& style) const
{
    return static_cast<std::size_t>(std::count_if(instances.begin(), instances.end(),
        [&style](auto const& widget) { return !isSceneClock(widget) && widget.style() != style; }));
}

void DesktopWidgets::unbindFromScenes(Look const& active)
{
    // A theme that is already there means the widgets no longer follow the look, so a second call
    // must not replace it with the look active by then.
    if (theme)
        return;
    theme = WidgetTheme { active.accent, active.clock };
    auto const sceneClock = sceneClockInstance();
    if (!sceneClock)
        return;
    // sceneClockInstance returned a copy, so the stored widget is looked up again to be changed.
    // The id was just read from this list, which is why the result is not compared with the end.
    auto widget = firstWithID(instances, sceneClock->id());
    // With neither its own lettering nor the look's: white rounded digits.
    auto lettering = widget->lettering().value_or(active.clock.value_or(DesktopClock {}));
    // A clock without a spot of its own takes its position from the look, even if its own
    // lettering names another. A clock with a spot keeps the position in its lettering.
    if (widget->place() == WidgetPlace::desktop())
        lettering.position = active.clock ? active.clock->position : DesktopClock::Position::center;
    widget->setLettering(lettering);
}

void DesktopWidgets::adoptStickyNotes(std::vector<StickyNote> const& notes)
{
    // Ids already in the list are collected first, so a note that became a widget earlier is not
    // added again when this runs once more.
    std::set<std::string> held;
    for (auto const& widget : instances)
        held.insert(widget.id());
    // NaN fails both comparisons and is therefore refused as well.
    auto const inUnit = [](double value) { return value >= 0 && value <= 1; };
    std::vector<WidgetInstance> adopted;
    for (auto const& note : notes) {
        // Notes passed over below do not count towards this limit, only those taken.
        if (adopted.size() == maxAdoptedNotes)
            break;
        if (note.id.empty() || platform::characterCount(note.id) > WidgetInstance::maxIDLength)
            continue;
        // A note with too long a text is left out whole rather than cut short.
        if (platform::characterCount(note.text) > WidgetInstance::maxTextLength || !inUnit(note.x) || !inUnit(note.y))
            continue;
        if (note.display && platform::characterCount(*note.display) > WidgetSpot::maxDisplayLength)
            continue;
        if (held.contains(note.id))
            continue;
        adopted.push_back(WidgetInstance::make(note.id, WidgetKind::note, noteSize(note.text), WidgetDesign::paper, std::nullopt,
            std::nullopt, note.text, WidgetPlace::desktop(WidgetSpot::make(note.display, note.x, note.y))));
    }
    // The general limit still applies: with 65 widgets in the list and 10 notes taken, the first 5
    // are appended and the rest are dropped.
    for (auto& widget : adopted) {
        if (instances.size() >= maxInstances)
            break;
        instances.push_back(std::move(widget));
    }
}

WidgetSize DesktopWidgets::noteSize(std::string_view text)
{
    // Characters per line; a carriage return with its line feed is one
    // character of its own and does not end the line.
    std::vector<std::size_t> lines { 0 };
    for (auto const& character : platform::characters(text)) {
        if (character == "\n")
            lines.push_back(0);
        else
            ++lines.back();
    }
    // Rows needed when lines wrap at the width, rounding up, with an empty line still taking one
    // row. At width 16, lines of 0, 16 and 17 characters need 1, 1 and 2 rows.
    auto const rows = [&lines](std::size_t width) {
        std::size_t total = 0;
        for (auto length : lines)
            total += std::max<std::size_t>(1, (length + width - 1) / width);
        return total;
    };
    // The smallest size that holds the text in six rows is chosen. One line of 100 characters
    // needs 7 rows at width 16 but 3 at width 34, so it becomes medium. Large is the last resort
    // and has no check of its own.
    if (rows(16) <= 6)
        return WidgetSize::small;
    if (rows(34) <= 6)
        return WidgetSize::medium;
    return WidgetSize::large;
}

DesktopWidgets DesktopWidgets::decode(platform::Decoder const& d)
{
    d.requireObject();
    DesktopWidgets store;

    // A new store starts with the default zones, so they must go before the stored ones are
    // appended. The defaults return only when no list was stored; a stored empty list stays empty.
    store.worldClocks.clear();
    for (auto& zone : readableElements<std::string>(d, "worldClocks").value_or(defaultWorldClocks())) {
        if (store.worldClocks.size() == maxWorldClocks)
            break;
        // Unknown zones are skipped without using up one of the places.
        if (platform::Calendar::knowsTimeZone(zone))
            store.worldClocks.push_back(std::move(zone));
    }

    // Older settings held one style for all widgets. It is read here and handed to the widgets at
    // the end, because encode does not write it back.
    auto const formerStyle = d.tolerant<WidgetStyle>("style").value_or(WidgetStyle::standard());
    store.isOnGrid = d.tolerant<bool>("grid").value_or(false);
    store.theme = d.tolerant<WidgetTheme>("theme");
    store.instances = storedWidgets(d);
    // Must run before the former style is filled in, since the seed test compares styles too and a
    // filled-in style would look like a change. Settings carrying the mark are left alone, so a
    // widget the person placed is not taken for a seed.
    if (!d.contains("placedOnly"))
        std::erase_if(store.instances, isUntouchedSeed);
    // Only widgets without a style of their own receive the former one. The standard style needs
    // no copying, as an unset style already reads as standard.
    if (formerStyle != WidgetStyle::standard()) {
        for (auto& widget : store.instances) {
            if (!widget.style())
                widget.setStyle(formerStyle);
        }
    }
    return store;
}

void DesktopWidgets::encode(platform::Encoder& e) const
{
    e.set("instances", instances);
    e.set("worldClocks", worldClocks);
    // Marks the settings as free of old seeds, so decode skips their removal from the next reading
    // on.
    e.set("placedOnly", true);
    // Written only when on, because decode reads a missing value as off.
    if (isOnGrid)
        e.set("grid", true);
    e.setIfPresent("theme", theme);
}

}
