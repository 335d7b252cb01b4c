#pragma once

#include "TavraKit/DockWidgetKind.hpp"
#include "TavraKit/Moments/MusicPlayer.hpp"
#include "TavraKit/Widgets/WidgetDesign.hpp"
#include "TavraKit/Widgets/WidgetKind.hpp"
#include "TavraKit/Widgets/WidgetSize.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

struct WidgetData;
class WidgetInstance;

// The desktop widget kind whose face a look's Dock widget tile shows.
constexpr WidgetKind widgetKind(DockWidgetKind kind)
{
    switch (kind) {
    case DockWidgetKind::clock:
        return WidgetKind::clock;
    case DockWidgetKind::date:
        return WidgetKind::calendar;
    case DockWidgetKind::weather:
        return WidgetKind::weather;
    case DockWidgetKind::cpu:
        return WidgetKind::cpu;
    case DockWidgetKind::battery:
        return WidgetKind::battery;
    }
    return WidgetKind::clock;
}

// A widget drawn as a compact tile in the Dock's row.
struct DockWidgetTile {
    std::string id;
    WidgetKind kind = WidgetKind::clock;
    WidgetSize size = WidgetSize::small;
    std::string symbol;
    std::string text;
    std::optional<std::string> detail;
    // 0 to 1, readings only.
    std::optional<double> fraction;
    std::vector<double> history;
    WidgetDesign design = WidgetDesign::analog;
    bool showsArtwork = false;
    std::optional<MusicPlayer> player;
    bool isPlaying = false;
    bool canControl = false;

    // The design passes through the kind's fitting.
    static DockWidgetTile make(std::string id, WidgetKind kind, WidgetSize size, std::string symbol, std::string text,
        std::optional<std::string> detail = std::nullopt, std::optional<double> fraction = std::nullopt, std::vector<double> history = {},
        std::optional<WidgetDesign> design = std::nullopt);
    static DockWidgetTile make(WidgetInstance const& instance, WidgetData const& data);

    // The small label under the text; never a repeat of the text.
    std::optional<std::string> caption() const;
    std::string hoverText() const;
    bool needsSymbol() const;
    bool showsSymbol() const;
    std::optional<std::string> shownDetail() const;

    bool operator==(DockWidgetTile const&) const = default;
};

}
