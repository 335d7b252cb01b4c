/*
 * Divides widgets between the two ends of the Dock, measures the free length at each and fits each
 * group as a row. fit works in distances from the group's first widget, and frameOf turns those
 * into rectangles beside the glass. The ends are decided separately, so one may be compact while
 * the other is full. place and endRoom count the same gap, clearance, reach and margin, and a
 * change to that sum belongs in both.
 */
#include "TavraKit/Widgets/DockWidgetLayout.hpp"

#include <algorithm>

namespace tavras::DockWidgetLayout {

namespace {

DockEnd sideOf(std::vector<DockEnd> const& sides, std::size_t index)
{
    return index < sides.size() ? sides[index] : DockEnd::end;
}

std::vector<std::size_t> widgetsAt(DockEnd which, std::size_t count, std::vector<DockEnd> const& sides)
{
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < count; ++i) {
        if (sideOf(sides, i) == which)
            chosen.push_back(i);
    }
    return chosen;
}

// Negative when the glass extends past the area at that end; place then treats the room as 0.
double freeLength(DockEnd which, DockGlass const& glass, DockRect area)
{
    if (glass.orientation == DockOrientation::bottom)
        return which == DockEnd::start ? glass.minX - area.minX : area.maxX() - glass.maxX();
    return which == DockEnd::start ? area.maxY() - glass.maxY() : glass.minY - area.minY;
}

DockRect frameOf(Slot const& slot, DockEnd which, DockGlass const& glass, double reach)
{
    double const thickness = tileThickness(glass);
    double const distance = slot.start + reach + clearance;
    if (glass.orientation == DockOrientation::bottom) {
        // At the start the row grows towards smaller x, so the widget's length is subtracted too.
        // With the glass at 300, no reach and a first widget 80 long, the distance is 10 and the
        // frame runs from 210 to 290.
        double const minX = which == DockEnd::start ? glass.minX - distance - slot.length : glass.maxX() + distance;
        return { minX, glass.minY + (glass.height - thickness) / 2, slot.length, thickness };
    }
    double const minY = which == DockEnd::start ? glass.maxY() + distance : glass.minY - distance - slot.length;
    return { glass.minX + (glass.width - thickness) / 2, minY, thickness, slot.length };
}

}

double tileThickness(DockGlass const& glass)
{
    // A glass 60 thick gives 37.2, one of 30 is raised to 22 and one of 100 is held at 46.
    return std::clamp(glass.thickness() * 0.62, 22.0, 46.0);
}

double magnificationReach(double tileSize, std::optional<double> magnifiedSize)
{
    if (!magnifiedSize || *magnifiedSize <= tileSize)
        return 0;
    // Tiles of 48 that grow to 80 give a reach of 38.4.
    return (*magnifiedSize - tileSize) * 1.2;
}

std::vector<std::optional<Slot>> fit(std::vector<Lengths> const& lengths, double room)
{
    std::size_t const n = lengths.size();
    std::vector<std::optional<Slot>> slots(n);
    if (n == 0)
        return slots;
    double fullRow = gap * static_cast<double>(n - 1);
    for (auto const& widget : lengths)
        fullRow += widget.full;
    // One choice for the whole row. Two widgets of 120 full and 90 compact need 246 or 186 with
    // the gap, so a room of 200 makes both compact.
    bool const compact = room < fullRow;
    auto const chosen = [&](std::size_t i) { return compact ? lengths[i].compact : lengths[i].full; };
    std::size_t count = 0;
    // Tries the longest row first and drops widgets from the back. A shorter widget behind one
    // that does not fit is not tried on its own, and if not even the first fits, the count stays
    // 0.
    for (std::size_t k = n; k >= 1; --k) {
        double used = gap * static_cast<double>(k - 1);
        for (std::size_t i = 0; i < k; ++i)
            used += chosen(i);
        if (used <= room) {
            count = k;
            break;
        }
    }
    double start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        slots[i] = Slot { start, chosen(i), compact };
        start += chosen(i) + gap;
    }
    return slots;
}

std::vector<std::optional<Placed>> place(std::vector<Lengths> const& lengths, std::vector<DockEnd> const& sides, DockGlass const& glass,
    DockRect area, double reach)
{
    std::vector<std::optional<Placed>> placed(lengths.size());
    for (DockEnd which : { DockEnd::start, DockEnd::end }) {
        auto const members = widgetsAt(which, lengths.size(), sides);
        double const room = std::max(0.0, freeLength(which, glass, area) - (clearance + reach) - margin);
        std::vector<Lengths> own;
        for (auto i : members)
            own.push_back(lengths[i]);
        auto const slots = fit(own, room);
        // Slots are numbered within the group, so members maps each back to its widget's position
        // in the caller's list.
        for (std::size_t j = 0; j < members.size(); ++j) {
            if (slots[j])
                placed[members[j]] = Placed { frameOf(*slots[j], which, glass, reach), slots[j]->compact };
        }
    }
    return placed;
}

double endRoom(std::vector<Lengths> const& lengths, std::vector<DockEnd> const& sides, double reach)
{
    double most = 0;
    for (DockEnd which : { DockEnd::start, DockEnd::end }) {
        auto const members = widgetsAt(which, lengths.size(), sides);
        if (members.empty())
            continue;
        // Empty ends were skipped above, which keeps the unsigned size minus 1 from wrapping.
        // Three widgets of 50 without reach need 12 + 10 + 8 + 150 = 180.
        double need = gap * static_cast<double>(members.size() - 1) + clearance + reach + margin;
        for (auto i : members)
            need += lengths[i].compact;
        most = std::max(most, need);
    }
    return most;
}

// Tests only the direction across the Dock, so a point far beyond either end still counts as on
// its line.
bool isOnDockLine(platform::Point point, DockGlass const& glass, double reach)
{
    if (glass.orientation == DockOrientation::bottom)
        return point.y >= glass.minY - reach && point.y <= glass.maxY() + reach;
    return point.x >= glass.minX - reach && point.x <= glass.maxX() + reach;
}

// The middle of the glass decides, and a point exactly on it belongs to the end. On a side Dock
// the end lies at smaller y, hence the reversed comparison.
DockEnd end(platform::Point nearest, DockGlass const& glass)
{
    if (glass.orientation == DockOrientation::bottom)
        return nearest.x >= glass.minX + glass.width / 2 ? DockEnd::end : DockEnd::start;
    return nearest.y <= glass.minY + glass.height / 2 ? DockEnd::end : DockEnd::start;
}

}
