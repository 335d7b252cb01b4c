#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"

namespace tavras {

// What plays when the lid of a portable Mac closes: the picture folds away
// with the lid, or the screen dims.
enum class LidAnimation { off, fold, dim };

constexpr platform::EnumTable<LidAnimation, 3> storedTexts(LidAnimation)
{
    return { "LidAnimation", { { { LidAnimation::off, "off" }, { LidAnimation::fold, "fold" }, { LidAnimation::dim, "dim" } } } };
}

struct LidAnimationSettings {
    LidAnimation animation = LidAnimation::off;

    // Falls back key by key; only a value that is not an object fails.
    static LidAnimationSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(LidAnimationSettings const&) const = default;
};

}
