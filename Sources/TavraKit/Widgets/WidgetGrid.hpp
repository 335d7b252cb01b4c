#pragma once

#include "Platform/Geometry.hpp"
#include "TavraKit/DockRect.hpp"
#include "TavraKit/Widgets/WidgetSize.hpp"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavras {

// The grid of square cells laid over a display's widget area (y up, row 0
// at the top), and the layout of a display's widgets on it.
struct WidgetGrid {
    static constexpr double unit = 150;
    static constexpr double gap = 16;
    static constexpr double margin = 24;
    static constexpr double facePadding = 14;
    static constexpr double pitch = unit + gap;

    struct Cell {
        int column = 0;
        int row = 0;

        bool operator==(Cell const&) const = default;
        auto operator<=>(Cell const&) const = default;
    };

    // One widget to place, keyed by its id. Only a widget with a position
    // can be free.
    struct Request {
        std::string id;
        WidgetSize size = WidgetSize::small;
        // Where the widget is or was dropped: its top-left corner.
        std::optional<platform::Point> topLeft;
        bool isFree = false;

        static Request make(std::string id, WidgetSize size, std::optional<platform::Point> topLeft = std::nullopt, bool isFree = false)
        {
            bool const free = isFree && topLeft.has_value();
            return { std::move(id), size, topLeft, free };
        }

        bool operator==(Request const&) const = default;
    };

    using Frames = std::map<std::string, DockRect>;

    DockRect area;

    static platform::Size size(WidgetSize size);
    // The allowed size closest to a width and height; ties to the earlier.
    static WidgetSize nearestSize(std::span<WidgetSize const> among, double width, double height);
    // Centred across the area, at the bottom or the top, whichever hides
    // less of the rectangles.
    static DockRect galleryFrame(double width, double height, DockRect const& area, std::vector<DockRect> const& avoiding);

    int columns() const;
    int rows() const;
    bool fits(WidgetSize size, Cell cell) const;
    // Column by column, top to bottom.
    std::vector<Cell> cells(WidgetSize size) const;
    DockRect frame(Cell cell, WidgetSize size) const;
    Cell nearestCell(std::optional<platform::Point> point, WidgetSize size) const;
    std::optional<Cell> freeCell(WidgetSize size, std::optional<platform::Point> near, std::vector<DockRect> const& occupied) const;

    // Grid cells for every request, avoiding the rectangles while possible.
    Frames place(std::vector<Request> const& requests, std::vector<DockRect> const& avoiding) const;
    // A whole display: free widgets first where they were put, then the
    // grid widgets around them.
    Frames layout(std::vector<Request> const& requests, std::vector<DockRect> const& avoiding) const;
    // Row by row, then left to right; widgets without a position last.
    std::vector<Request> readingOrder(std::vector<Request> const& requests) const;

    bool operator==(WidgetGrid const&) const = default;
};

}
