/*
 * Describes a decoration as a style and a colour, and ties each style to the text it is stored as.
 * One table pairs every style with its present text; a second leads older texts to the style that
 * now stands for them. Both functions leave their parameter unnamed and unused: its type alone
 * picks the overload for this enumeration.
 */
#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <utility>
#include <vector>

namespace tavras {

// The art a look draws around the notch.
struct NotchDecoration {
    // A style added here also needs its row in storedTexts, and the table's size of 15 raised with
    // it.
    enum class Style {
        catFace,
        face,
        devilHorns,
        fairyLights,
        icicles,
        moonMobile,
        pixelCat,
        pixelRainbow,
        aurora,
        titaniumRim,
        frostRim,
        microLights,
        pixelLights,
        sakura,
        maple,
    };

    Style style = Style::catFace;
    RGBAColor color {};

    // The styles the picker offers: every style not hidden as a candidate.
    static std::vector<Style> offeredStyles();

    static NotchDecoration decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(NotchDecoration const&) const = default;
};

constexpr platform::EnumTable<NotchDecoration::Style, 15> storedTexts(NotchDecoration::Style)
{
    using enum NotchDecoration::Style;
    return { "Style",
        { {
            { catFace, "catFace" },
            { face, "face" },
            { devilHorns, "devilHorns" },
            { fairyLights, "fairyLights" },
            { icicles, "icicles" },
            { moonMobile, "moonMobile" },
            { pixelCat, "pixelCat" },
            { pixelRainbow, "pixelRainbow" },
            { aurora, "aurora" },
            { titaniumRim, "titaniumRim" },
            { frostRim, "frostRim" },
            { microLights, "microLights" },
            { pixelLights, "pixelLights" },
            { sakura, "sakura" },
            { maple, "maple" },
        } } };
}

// Several texts share a style, so the way back is lost: "catEars" and "foxEars" both become
// catFace, whose own text is "catFace". The seven "n2." texts differ from the present ones by that
// prefix alone. No text here also stands in storedTexts, so the two tables cannot disagree about
// one.
constexpr std::array<std::pair<std::string_view, NotchDecoration::Style>, 26> retiredTexts(NotchDecoration::Style)
{
    using enum NotchDecoration::Style;
    return { {
        { "catEars", catFace },
        { "foxEars", catFace },
        { "lopEars", catFace },
        { "peekCat", catFace },
        { "sleepingCat", catFace },
        { "bunnyEars", face },
        { "bearEars", face },
        { "sleepy", face },
        { "owl", face },
        { "horns", devilHorns },
        { "ramHorns", devilHorns },
        { "batWings", devilHorns },
        { "halo", moonMobile },
        { "angelWings", moonMobile },
        { "antlers", icicles },
        { "crown", fairyLights },
        { "goldCrown", fairyLights },
        { "bow", fairyLights },
        { "flowerCrown", fairyLights },
        { "n2.aurora", aurora },
        { "n2.titaniumRim", titaniumRim },
        { "n2.frostRim", frostRim },
        { "n2.microLights", microLights },
        { "n2.pixelLights", pixelLights },
        { "n2.sakura", sakura },
        { "n2.maple", maple },
    } };
}

// True for these two styles alone; pixelCat, for one, gives false.
constexpr bool hasEyes(NotchDecoration::Style style)
{
    return style == NotchDecoration::Style::catFace || style == NotchDecoration::Style::face;
}

}
