/*
 * Converts a folder's stack choices between three forms: optional enumeration values, the numbers
 * of the macOS Dock, and stored text. The number tables are indexed by enumeration value and serve
 * both directions, so a reordered enumeration needs its table reordered too. Choices stay optional
 * until they are resolved or written out as macOS tile values, where defaults fill the gaps.
 */
#include "TavraKit/DockStackOptions.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/TavrasDockItems.hpp"

#include <array>
#include <cmath>

namespace tavras {

using platform::PropertyList;
using dock::StackStyle;

namespace {

// The macOS Dock's numbers, in case order.
constexpr std::array<std::int64_t, 2> displayNumbers { 1, 0 };
constexpr std::array<std::int64_t, 5> sortNumbers { 1, 2, 3, 4, 5 };
constexpr std::array<std::int64_t, 4> viewNumbers { 0, 1, 2, 3 };

// Finds the number in the table and returns the case at that position: "displayas" 1 is at index
// 0, so it gives folder, and "arrangement" 2 is at index 1, so it gives dateAdded. A missing key,
// a value that is no number and a number outside the table all give nothing.
template<class E, std::size_t N>
std::optional<E> fromNumber(PropertyList const& tileData, std::string_view key, std::array<std::int64_t, N> const& numbers)
{
    auto const* value = tileData.find(key);
    if (!value || !value->number())
        return std::nullopt;
    // A real number is cut toward zero; beyond 64 signed bits it is none of
    // the Dock's numbers.
    auto const real = std::trunc(*value->number());
    // Converting a real beyond the 64-bit range is undefined, so the bounds lie just inside it.
    // The negated test also turns away a value that is not a number, for which both comparisons
    // are false.
    if (!value->integer() && !(real >= -9.2e18 && real <= 9.2e18))
        return std::nullopt;
    auto const number = value->integer() ? *value->integer() : static_cast<std::int64_t>(real);
    for (std::size_t i = 0; i < N; ++i) {
        if (numbers[i] == number)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

}

std::string_view title(DockStackOptions::Display display)
{
    return display == DockStackOptions::Display::folder ? "Folder" : "Stack";
}

std::string_view title(DockStackOptions::Sort sort)
{
    constexpr std::array<std::string_view, 5> titles { "Name", "Date Added", "Date Modified", "Date Created", "Kind" };
    return titles[static_cast<std::size_t>(sort)];
}

// Each field is settled on its own: this choice, then the Mac's, then the default. Only the
// default sort depends on the Downloads folder.
DockStackOptions::Resolved DockStackOptions::resolved(std::optional<DockStackOptions> const& mac, bool isDownloads) const
{
    auto const other = mac.value_or(DockStackOptions {});
    return {
        display.value_or(other.display.value_or(Display::stack)),
        sort.value_or(other.sort.value_or(isDownloads ? Sort::dateAdded : Sort::name)),
        view.value_or(other.view.value_or(StackStyle::automatic)),
    };
}

DockStackOptions DockStackOptions::fromMacTileData(PropertyList const& tileData)
{
    return {
        fromNumber<Display>(tileData, "displayas", displayNumbers),
        fromNumber<Sort>(tileData, "arrangement", sortNumbers),
        fromNumber<StackStyle>(tileData, "showas", viewNumbers),
    };
}

std::map<std::string, DockStackOptions> DockStackOptions::macDock(PropertyList::Array const& persistentOthers)
{
    std::map<std::string, DockStackOptions> stacks;
    for (auto const& tile : persistentOthers) {
        auto folder = TavrasDockItems::path(tile, "directory-tile");
        auto const* tileData = tile.find("tile-data");
        // Tiles without a folder path or a tile-data dictionary are skipped, and the rest are
        // still read.
        if (!folder || !tileData || !tileData->dictionary())
            continue;
        stacks.insert_or_assign(*folder, fromMacTileData(*tileData));
    }
    return stacks;
}

// Absent choices are written as defaults: display becomes 0 for stack and arrangement 1 for name.
std::map<std::string, std::int64_t> DockStackOptions::macTileValues() const
{
    return {
        { "displayas", displayNumbers[static_cast<std::size_t>(display.value_or(Display::stack))] },
        { "showas", viewNumbers[static_cast<std::size_t>(view.value_or(StackStyle::automatic))] },
        { "arrangement", sortNumbers[static_cast<std::size_t>(sort.value_or(Sort::name))] },
    };
}

DockStackOptions DockStackOptions::decode(platform::Decoder const& d)
{
    return { d.optional<Display>("display"), d.optional<Sort>("sort"), d.optional<StackStyle>("view") };
}

void DockStackOptions::encode(platform::Encoder& e) const
{
    e.setIfPresent("display", display);
    e.setIfPresent("sort", sort);
    e.setIfPresent("view", view);
}

}
