#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// What a play with the companion is.
enum class PlayKind { fetch, chase, treat, bugHunt, bubbles, dance, slide, roll };

constexpr platform::EnumTable<PlayKind, 8> storedTexts(PlayKind)
{
    using K = PlayKind;
    return { "PlayKind",
        { { { K::fetch, "fetch" }, { K::chase, "chase" }, { K::treat, "treat" }, { K::bugHunt, "bugHunt" }, { K::bubbles, "bubbles" },
            { K::dance, "dance" }, { K::slide, "slide" }, { K::roll, "roll" } } } };
}

// Tricks and the plain dance need no toy.
constexpr bool usesToy(PlayKind kind)
{
    return kind != PlayKind::dance && kind != PlayKind::slide && kind != PlayKind::roll;
}

}
