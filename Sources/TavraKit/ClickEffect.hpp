/*
 * Defines the click effect value and the two tables that tie its kinds to texts. One table pairs
 * each current kind with its own text, and the other maps texts no longer in use onto current
 * kinds.
 */
#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <array>
#include <utility>
#include <vector>

namespace tavras {

// The burst shown where the person clicks. The size is kept as given; a
// look's validation checks its range.
struct ClickEffect {
    enum class Kind { stars, pixels, confetti, inkSplash, zap, pixelRing, snowPuff, pixelHeart };

    Kind kind = Kind::stars;
    RGBAColor color {};
    double size = 1;

    // Every kind not hidden as a candidate.
    static std::vector<Kind> offeredKinds();

    static ClickEffect decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(ClickEffect const&) const = default;
};

// The unnamed parameter only selects the overload for this enum. A new kind needs a row here and a
// larger count in the return type.
constexpr platform::EnumTable<ClickEffect::Kind, 8> storedTexts(ClickEffect::Kind)
{
    using enum ClickEffect::Kind;
    return { "Kind",
        { {
            { stars, "stars" },
            { pixels, "pixels" },
            { confetti, "confetti" },
            { inkSplash, "inkSplash" },
            { zap, "zap" },
            { pixelRing, "pixelRing" },
            { snowPuff, "snowPuff" },
            { pixelHeart, "pixelHeart" },
        } } };
}

// Several old texts share a kind, six of them pixelRing, so the old text cannot be recovered from
// the kind. None of them repeats a current text, which keeps the two tables from disagreeing.
constexpr std::array<std::pair<std::string_view, ClickEffect::Kind>, 17> retiredTexts(ClickEffect::Kind)
{
    using enum ClickEffect::Kind;
    return { {
        { "sparkles", stars },
        { "starPop", stars },
        { "sparkleRing", stars },
        { "glitter", stars },
        { "hearts", pixelHeart },
        { "heartPop", pixelHeart },
        { "ripple", pixelRing },
        { "rings", pixelRing },
        { "ping", pixelRing },
        { "shockwave", pixelRing },
        { "bubbles", pixelRing },
        { "bubblePop", pixelRing },
        { "pixelBurst", pixels },
        { "firework", confetti },
        { "petals", confetti },
        { "sakura", confetti },
        { "magicPuff", snowPuff },
    } };
}

}
