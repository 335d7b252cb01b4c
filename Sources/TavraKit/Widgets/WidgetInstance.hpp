#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/DesktopClock.hpp"
#include "TavraKit/Widgets/WidgetKind.hpp"
#include "TavraKit/Widgets/WidgetPlace.hpp"
#include "TavraKit/Widgets/WidgetStyle.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace tavras {

// One placed widget. Size and design always suit the kind and the note text
// stays within its length: every change goes through a setter that fits it.
class WidgetInstance {
public:
    static constexpr std::size_t maxTextLength = 1000;
    static constexpr std::size_t maxIDLength = 64;

    // No size: the kind's default size. Size and design are fitted to the
    // kind and the text cut to its length.
    static WidgetInstance make(std::string id, WidgetKind kind, std::optional<WidgetSize> size = std::nullopt,
        std::optional<WidgetDesign> design = std::nullopt, std::optional<WidgetStyle> style = std::nullopt,
        std::optional<DesktopClock> lettering = std::nullopt, std::string text = {}, WidgetPlace place = WidgetPlace::desktop());

    std::string const& id() const { return m_id; }
    WidgetKind kind() const { return m_kind; }
    WidgetSize size() const { return m_size; }
    WidgetDesign design() const { return m_design; }
    // Nothing: the standard style.
    std::optional<WidgetStyle> const& style() const { return m_style; }
    // The lettering of clock faces.
    std::optional<DesktopClock> const& lettering() const { return m_lettering; }
    std::string const& text() const { return m_text; }
    WidgetPlace const& place() const { return m_place; }
    // The spot of a desktop place that has one.
    std::optional<WidgetSpot> spot() const { return m_place.isDock() ? std::nullopt : m_place.spot; }

    void setID(std::string id) { m_id = std::move(id); }
    // Size and design are fitted to the new kind when next assigned.
    void setKind(WidgetKind kind) { m_kind = kind; }
    void setSize(WidgetSize size) { m_size = fitting(m_kind, size); }
    void setDesign(WidgetDesign design) { m_design = fitting(m_kind, design); }
    void setStyle(std::optional<WidgetStyle> style) { m_style = std::move(style); }
    void setLettering(std::optional<DesktopClock> lettering) { m_lettering = std::move(lettering); }
    void setText(std::string text);
    void setPlace(WidgetPlace place) { m_place = std::move(place); }

    // This widget lettered with `clock`, keeping its own lettering's position.
    WidgetInstance takingClockStyle(DesktopClock const& clock) const;

    // Reading repairs everything but the kind: a fresh id for a missing or
    // over-long one, fitted size and design, former paper colours as an
    // accent, a Dock-row mark from either key, a spot only when valid.
    static WidgetInstance decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(WidgetInstance const&) const = default;

private:
    WidgetInstance() = default;

    std::string m_id;
    WidgetKind m_kind = WidgetKind::clock;
    WidgetSize m_size = WidgetSize::small;
    WidgetDesign m_design = WidgetDesign::analog;
    std::optional<WidgetStyle> m_style;
    std::optional<DesktopClock> m_lettering;
    std::string m_text;
    WidgetPlace m_place;
};

}
