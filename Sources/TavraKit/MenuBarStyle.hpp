#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/DockDecoration.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <optional>
#include <vector>

namespace tavras {

// The menu bar's tint: one colour, a two-colour gradient or a slow fade.
// Reading bounds the fade; building and setters do not.
struct MenuBarStyle {
    enum class GradientDirection { leftToRight, rightToLeft, centre, topDown };

    // Points in the unit square of the bar, y from the bottom edge up.
    struct Axis {
        double startX = 0;
        double startY = 0;
        double endX = 0;
        double endY = 0;
        bool operator==(Axis const&) const = default;
    };

    struct GradientStop {
        RGBAColor color;
        double location = 0;
        bool operator==(GradientStop const&) const = default;
    };

    RGBAColor color;
    std::optional<RGBAColor> color2 {};
    GradientDirection tintDirection = GradientDirection::leftToRight;
    std::vector<RGBAColor> fadeColors {};
    double fadeSeconds = DockDecoration::defaultFadeSeconds;

    MenuBarStyle clamped() const;

    bool fades() const { return fadeColors.size() >= 2; }
    // Never off: a look without a tint holds no style at all.
    DockDecoration::TintMode tintMode() const;
    // Absent for a solid or fading tint.
    std::optional<std::vector<GradientStop>> gradientStops() const;

    static MenuBarStyle decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(MenuBarStyle const&) const = default;
};

constexpr platform::EnumTable<MenuBarStyle::GradientDirection, 4> storedTexts(MenuBarStyle::GradientDirection)
{
    using D = MenuBarStyle::GradientDirection;
    return { "GradientDirection", { { { D::leftToRight, "leftToRight" }, { D::rightToLeft, "rightToLeft" }, { D::centre, "centre" }, { D::topDown, "topDown" } } } };
}

MenuBarStyle::Axis axis(MenuBarStyle::GradientDirection);

}
