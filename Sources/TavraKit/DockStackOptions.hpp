#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "Platform/PropertyList.hpp"
#include "TavraKit/DockEnumerations.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// How one folder kept in the Dock shows as a stack; an absent choice
// follows the macOS Dock, then the default.
struct DockStackOptions {
    enum class Display { folder, stack };
    enum class Sort { name, dateAdded, dateModified, dateCreated, kind };

    struct Resolved {
        // Entries drawn on a folder tile displayed as a stack.
        static constexpr std::size_t tileFaceCount = 3;

        Display display = Display::stack;
        Sort sort = Sort::name;
        dock::StackStyle view = dock::StackStyle::automatic;

        // The first few of the ordered items, the first of them drawn last.
        template<class Item>
        static std::vector<Item> tileFaces(std::vector<Item> const& items)
        {
            auto const count = std::min(items.size(), tileFaceCount);
            return std::vector<Item>(std::make_reverse_iterator(items.begin() + static_cast<std::ptrdiff_t>(count)), items.rend());
        }

        bool operator==(Resolved const&) const = default;
    };

    std::optional<Display> display;
    std::optional<Sort> sort;
    std::optional<dock::StackStyle> view;

    Resolved resolved(std::optional<DockStackOptions> const& mac, bool isDownloads) const;

    // From the "tile-data" of one macOS Dock folder tile; never fails.
    static DockStackOptions fromMacTileData(platform::PropertyList const& tileData);
    // Every folder tile's options by folder path; a later tile wins.
    static std::map<std::string, DockStackOptions> macDock(platform::PropertyList::Array const& persistentOthers);
    // "displayas", "showas" and "arrangement" for a macOS Dock folder tile.
    std::map<std::string, std::int64_t> macTileValues() const;

    static DockStackOptions decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(DockStackOptions const&) const = default;
};

constexpr platform::EnumTable<DockStackOptions::Display, 2> storedTexts(DockStackOptions::Display)
{
    using D = DockStackOptions::Display;
    return { "Display", { { { D::folder, "folder" }, { D::stack, "stack" } } } };
}

constexpr platform::EnumTable<DockStackOptions::Sort, 5> storedTexts(DockStackOptions::Sort)
{
    using S = DockStackOptions::Sort;
    return { "Sort", { { { S::name, "name" }, { S::dateAdded, "dateAdded" }, { S::dateModified, "dateModified" }, { S::dateCreated, "dateCreated" }, { S::kind, "kind" } } } };
}

// The English titles of the stack menu.
std::string_view title(DockStackOptions::Display display);
std::string_view title(DockStackOptions::Sort sort);

}
