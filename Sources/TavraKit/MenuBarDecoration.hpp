/*
 * Holds the choice of a moving effect and a trim for the menu bar, with their colours and one
 * shared intensity. Each part takes its own colour if it has one and the common colour otherwise.
 * The two tables at the end give the text under which each choice is stored.
 */
#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <optional>

namespace tavras {

// What moves over the menu bar and the trim along it. Reading bounds the
// intensity; building and setters do not.
struct MenuBarDecoration {
    // A new case also needs an entry in the matching storedTexts table, and the entry count in
    // that table's type has to rise with it.
    enum class Motion { none, snow, stars, fireflies, aurora, petals, hearts, shootingStars, cat, plane, birds, rainbow, bubbles, leaves };
    enum class Trim { none, icicles, garland, fairyLights, bunting, vines, lace, stars, drips, paperChain, pearls, ribbon };

    static constexpr double defaultIntensity = 0.5;

    Motion motion = Motion::none;
    Trim trim = Trim::none;
    RGBAColor color = RGBAColor::white;
    double intensity = defaultIntensity;
    // Left empty, this follows color, so changing color recolours the motion too. Once set, it
    // stays as it is.
    std::optional<RGBAColor> motionColor {};
    std::optional<RGBAColor> trimColor {};

    MenuBarDecoration clamped() const;

    // Intensity plays no part: snow at intensity 0 is still not empty.
    bool isEmpty() const { return motion == Motion::none && trim == Trim::none; }
    RGBAColor resolvedMotionColor() const { return motionColor.value_or(color); }
    RGBAColor resolvedTrimColor() const { return trimColor.value_or(color); }

    static MenuBarDecoration decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(MenuBarDecoration const&) const = default;
};

// The argument only selects the table by its type; its value is not used. Changing a text here
// makes choices saved under the old text read back as none.
constexpr platform::EnumTable<MenuBarDecoration::Motion, 14> storedTexts(MenuBarDecoration::Motion)
{
    using M = MenuBarDecoration::Motion;
    return { "Motion",
        { { { M::none, "none" }, { M::snow, "snow" }, { M::stars, "stars" }, { M::fireflies, "fireflies" }, { M::aurora, "aurora" },
            { M::petals, "petals" }, { M::hearts, "hearts" }, { M::shootingStars, "shootingStars" }, { M::cat, "cat" }, { M::plane, "plane" },
            { M::birds, "birds" }, { M::rainbow, "rainbow" }, { M::bubbles, "bubbles" }, { M::leaves, "leaves" } } } };
}

constexpr platform::EnumTable<MenuBarDecoration::Trim, 12> storedTexts(MenuBarDecoration::Trim)
{
    using T = MenuBarDecoration::Trim;
    return { "Trim",
        { { { T::none, "none" }, { T::icicles, "icicles" }, { T::garland, "garland" }, { T::fairyLights, "fairyLights" }, { T::bunting, "bunting" },
            { T::vines, "vines" }, { T::lace, "lace" }, { T::stars, "stars" }, { T::drips, "drips" }, { T::paperChain, "paperChain" },
            { T::pearls, "pearls" }, { T::ribbon, "ribbon" } } } };
}

}
