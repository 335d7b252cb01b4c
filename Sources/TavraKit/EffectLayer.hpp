#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/Lossy.hpp"

namespace tavras {

enum class EffectKind { snow, rain, fog, petals, leaves, bubbles, fireworks, shootingStars, dandelions, embers, sand, hearts, clouds };

constexpr platform::EnumTable<EffectKind, 13> storedTexts(EffectKind)
{
    using K = EffectKind;
    return { "EffectKind",
        { { { K::snow, "snow" }, { K::rain, "rain" }, { K::fog, "fog" }, { K::petals, "petals" }, { K::leaves, "leaves" }, { K::bubbles, "bubbles" },
            { K::fireworks, "fireworks" }, { K::shootingStars, "shootingStars" }, { K::dandelions, "dandelions" }, { K::embers, "embers" },
            { K::sand, "sand" }, { K::hearts, "hearts" }, { K::clouds, "clouds" } } } };
}

// One weather or particle effect over a backdrop. The intensity is kept as
// given; look validation asks for 0 to 1.
struct EffectLayer {
    EffectKind kind = EffectKind::snow;
    double intensity = 0;

    EffectKind id() const { return kind; }

    static EffectLayer decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(EffectLayer const&) const = default;
};

// How a look reads its layers: a kind from a newer version, or a damaged
// entry, drops out instead of failing the look.
using SavedEffect = Lossy<EffectLayer>;

}
