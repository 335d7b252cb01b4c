/*
 * Builds widgets, reads them from stored JSON and writes them back, fitting what comes in to the
 * widget's kind. Both `make` and `decode` settle the kind first, because size and design are
 * fitted against it. Note text goes through the same cut from `make`, `setText` and `decode`.
 * Writing leaves out absent options and empty text, and reading takes their absence as the
 * default.
 */
#include "TavraKit/Widgets/WidgetInstance.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "Platform/UUID.hpp"
#include "TavraKit/Widgets/DockEnd.hpp"

#include <array>
#include <utility>

namespace tavras {

namespace {

// Notes once stored their paper colour as the design.
std::optional<RGBAColor> formerPaperAccent(WidgetDesign design)
{
    static constexpr std::array<std::pair<WidgetDesign, RGBAColor>, 4> papers { {
        { WidgetDesign::lemon, { 255, 204, 0, 255 } },
        { WidgetDesign::rose, { 255, 92, 138, 255 } },
        { WidgetDesign::mint, { 52, 199, 120, 255 } },
        { WidgetDesign::sky, { 64, 156, 255, 255 } },
    } };
    // Linear search over four entries; an accent is found only for a design that is one of the old
    // paper colours.
    for (auto const& [former, accent] : papers) {
        if (former == design)
            return accent;
    }
    return std::nullopt;
}

std::string cutText(std::string text)
{
    // A character takes at least one byte, so a text of up to 1000 bytes cannot be too long and
    // needs no counting. Longer ones are cut by characters, so the result may still exceed 1000
    // bytes.
    if (text.size() <= WidgetInstance::maxTextLength)
        return text;
    return platform::prefixCharacters(text, WidgetInstance::maxTextLength);
}

}

WidgetInstance WidgetInstance::make(std::string id, WidgetKind kind, std::optional<WidgetSize> size, std::optional<WidgetDesign> design,
    std::optional<WidgetStyle> style, std::optional<DesktopClock> lettering, std::string text, WidgetPlace place)
{
    WidgetInstance widget;
    widget.m_id = std::move(id);
    widget.m_kind = kind;
    // A size or design the kind does not offer is replaced, not refused: an extra large clock
    // becomes large.
    widget.m_size = fitting(kind, size.value_or(defaultSize(kind)));
    widget.m_design = fitting(kind, design);
    widget.m_style = std::move(style);
    widget.m_lettering = std::move(lettering);
    widget.m_text = cutText(std::move(text));
    widget.m_place = std::move(place);
    return widget;
}

void WidgetInstance::setText(std::string text)
{
    m_text = cutText(std::move(text));
}

WidgetInstance WidgetInstance::takingClockStyle(DesktopClock const& clock) const
{
    auto widget = *this;
    auto lettering = clock;
    // A widget without lettering of its own takes the clock's position along with the rest.
    if (m_lettering)
        lettering.position = m_lettering->position;
    widget.m_lettering = lettering;
    return widget;
}

WidgetInstance WidgetInstance::decode(platform::Decoder const& d)
{
    d.requireObject();
    WidgetInstance widget;
    // Read before everything else and as required, since there is no default kind to fit the rest
    // to.
    widget.m_kind = d.required<WidgetKind>("kind");

    auto id = d.tolerant<std::string>("id");
    // An empty id counts as missing. An entry without a usable id gets a new one at each decode
    // until the widget is written back.
    if (id && !id->empty() && platform::characterCount(*id) <= maxIDLength)
        widget.m_id = std::move(*id);
    else
        widget.m_id = platform::newUUIDText();

    widget.m_size = fitting(widget.m_kind, d.tolerant<WidgetSize>("size").value_or(defaultSize(widget.m_kind)));
    // Kept unfitted at first: no kind offers lemon, rose, mint or sky, so fitting would swap them
    // for the default design and lose the colour.
    auto const design = d.tolerant<WidgetDesign>("design");
    widget.m_style = d.tolerant<WidgetStyle>("style");
    if (auto accent = design ? formerPaperAccent(*design) : std::nullopt) {
        // Kept as paper whatever the kind: the person chose a paper colour.
        widget.m_design = WidgetDesign::paper;
        // The accent lives in the style, so one is created when the entry has none. A stored
        // "mint" without a style becomes paper in the standard style with accent 52, 199, 120.
        if (!widget.m_style)
            widget.m_style = WidgetStyle::standard();
        // An accent already stored in the style wins over the old paper colour.
        if (!widget.m_style->accent)
            widget.m_style->accent = accent;
    } else {
        widget.m_design = fitting(widget.m_kind, design);
    }
    widget.m_lettering = d.tolerant<DesktopClock>("lettering");
    widget.m_text = cutText(d.tolerant<std::string>("text").value_or(""));

    // Either key alone marks the Dock row, and the mark wins over a spot stored beside it.
    if (d.tolerant<bool>("row") == true || d.tolerant<DockEnd>("dock"))
        widget.m_place = WidgetPlace::dockRow();
    else if (auto spot = d.tolerant<WidgetSpot>("spot"); spot && spot->isValid())
        widget.m_place = WidgetPlace::desktop(std::move(spot));
    else
        widget.m_place = WidgetPlace::desktop();
    return widget;
}

void WidgetInstance::encode(platform::Encoder& e) const
{
    e.set("id", m_id);
    e.set("kind", m_kind);
    e.set("size", m_size);
    e.set("design", m_design);
    e.setIfPresent("style", m_style);
    e.setIfPresent("lettering", m_lettering);
    if (!m_text.empty())
        e.set("text", m_text);
    // Both keys are written, as `decode` accepts either. The dock value is the same for each
    // widget; reading checks only that it is there and readable. A desktop place without a spot
    // writes no key at all.
    if (m_place.isDock()) {
        e.set("row", true);
        e.set("dock", DockEnd::end);
    } else if (m_place.spot) {
        e.set("spot", *m_place.spot);
    }
}

}
