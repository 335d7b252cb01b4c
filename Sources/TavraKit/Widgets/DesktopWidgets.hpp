#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/Widgets/StickyNote.hpp"
#include "TavraKit/Widgets/WidgetInstance.hpp"
#include "TavraKit/Widgets/WidgetTheme.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

struct Look;

// The person's widgets as stored in the settings: every placed widget, the
// world clocks' zones, grid snapping and the theme. Reading never fails for
// an object: it repairs, and migrates the two older stored forms.
struct DesktopWidgets {
    static constexpr std::size_t maxInstances = 70;
    static constexpr std::size_t maxWorldClocks = 6;
    static constexpr std::size_t maxAdoptedNotes = 30;
    static constexpr std::string_view sceneClockID = "scene-clock";

    // New and moved widgets go to the front.
    std::vector<WidgetInstance> instances;
    // Time-zone identifiers in the person's order.
    std::vector<std::string> worldClocks = defaultWorldClocks();
    bool isOnGrid = false;
    // Nothing: widgets follow the active look.
    std::optional<WidgetTheme> theme;

    static std::vector<std::string> defaultWorldClocks();
    // The scene clock as seeded: a large clock in the scene-clock design.
    static WidgetInstance const& sceneClock();

    static WidgetStyle style(WidgetInstance const& widget) { return widget.style().value_or(WidgetStyle::standard()); }
    bool contains(WidgetKind kind) const;
    std::optional<WidgetInstance> instance(std::string_view id) const;
    std::vector<WidgetInstance> desktopInstances() const;
    std::vector<WidgetInstance> dockInstances() const;
    // The first widget in the scene-clock design.
    std::optional<WidgetInstance> sceneClockInstance() const;

    // Nothing at the limit. The id is the caller's and is not checked.
    std::optional<WidgetInstance> add(WidgetKind kind, std::optional<WidgetSize> size, std::optional<WidgetDesign> design,
        WidgetPlace place, std::string id);
    void remove(std::string_view id);
    bool move(std::string_view id, WidgetPlace place);
    // Changes the first widget with the id; `arranged` brings it to the front.
    void update(std::string_view id, bool arranged, std::function<void(WidgetInstance&)> const& change);
    // Every widget but the scene clock takes the style; whether any changed.
    bool useStyleEverywhere(std::optional<WidgetStyle> const& style);
    std::size_t countDifferent(std::optional<WidgetStyle> const& style) const;

    // Widgets stop following the look: its accent and clock become the
    // theme, and the scene clock gets a lettering of its own.
    void unbindFromScenes(Look const& active);

    // Former desktop notes become note widgets at the end of the list.
    void adoptStickyNotes(std::vector<StickyNote> const& notes);
    static WidgetSize noteSize(std::string_view text);

    static DesktopWidgets decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(DesktopWidgets const&) const = default;
};

}
