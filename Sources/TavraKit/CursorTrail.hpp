/*
 * Describes a pointer trail by kind, colour, size and amount, and ties each kind to its text. Two
 * constexpr tables carry the texts: one gives every kind its present name, the other pairs further
 * names with the kinds that stand for them. The Kind parameter of both functions is unnamed and
 * only selects the overload.
 */
#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <array>
#include <utility>
#include <vector>

namespace tavras {

// The particles left behind the moving pointer. Numbers are kept as given;
// a look's validation checks their ranges.
struct CursorTrail {
    enum class Kind { hearts, pixels, pixelHearts, inkBrush, snowflakes, autumn, glitter, sakura };

    Kind kind = Kind::hearts;
    RGBAColor color {};
    double size = 1;
    double amount = 1;

    // False for a NaN amount as well as for zero and below.
    bool drawsAnything() const { return amount > 0; }

    // Every kind not hidden as a candidate.
    static std::vector<Kind> offeredKinds();

    static CursorTrail decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(CursorTrail const&) const = default;
};

// A new kind needs a row here and a higher count in the return type.
constexpr platform::EnumTable<CursorTrail::Kind, 8> storedTexts(CursorTrail::Kind)
{
    using enum CursorTrail::Kind;
    return { "Kind",
        { {
            { hearts, "hearts" },
            { pixels, "pixels" },
            { pixelHearts, "pixelHearts" },
            { inkBrush, "inkBrush" },
            { snowflakes, "snowflakes" },
            { autumn, "autumn" },
            { glitter, "glitter" },
            { sakura, "sakura" },
        } } };
}

// None of these names occurs in storedTexts. Several share a kind, so a trail read as "fireflies"
// would be written back as "glitter". The count must match the rows: a larger one would leave
// pairs of an empty text and hearts at the end.
constexpr std::array<std::pair<std::string_view, CursorTrail::Kind>, 12> retiredTexts(CursorTrail::Kind)
{
    using enum CursorTrail::Kind;
    return { {
        { "sparkles", glitter },
        { "stars", glitter },
        { "stardust", glitter },
        { "magicDust", glitter },
        { "fireflies", glitter },
        { "blinkingFireflies", glitter },
        { "bubbles", glitter },
        { "petals", sakura },
        { "snow", snowflakes },
        { "leaves", autumn },
        { "pixelSparkles", pixels },
        { "pixelRainbow", pixels },
    } };
}

}
