#pragma once

#include "Platform/JsonFwd.hpp"

#include <cstddef>
#include <functional>

namespace tavras {

// The stored rectangle of the window tools, in screen coordinates
// (origin at the bottom-left of the main display, y up).
struct ScreenRect {
    double minX = 0;
    double minY = 0;
    double width = 0;
    double height = 0;

    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(Point const&) const = default;
    };

    // From Accessibility coordinates: origin at the top-left of the main display, y down.
    static ScreenRect fromAccessibility(double axX, double axY, double width, double height, double mainDisplayHeight);
    Point axOrigin(double mainDisplayHeight) const;

    double maxX() const { return minX + width; }
    double maxY() const { return minY + height; }
    double midX() const { return minX + width * 0.5; }
    double midY() const { return minY + height * 0.5; }

    // Left and bottom edges inside, right and top edges outside.
    bool contains(double x, double y) const;
    bool isClose(ScreenRect const& other, double tolerance) const;
    ScreenRect kept(ScreenRect const& frame) const;
    ScreenRect mapped(ScreenRect const& source, ScreenRect const& target) const;

    static ScreenRect decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(ScreenRect const&) const = default;
};

}

template<>
struct std::hash<tavras::ScreenRect> {
    std::size_t operator()(tavras::ScreenRect const& r) const noexcept;
};
