#pragma once

#include "Platform/EnumTable.hpp"

#include <array>
#include <string>
#include <string_view>

namespace tavras {

// What a piece of content under review is; the stored text starts its id.
enum class CandidateKind { scene, photo4K, pixel, pixelLive, dockStyle, notch, cursorTrail, clickEffect, companion, companionHome, companionToy };

constexpr platform::EnumTable<CandidateKind, 11> storedTexts(CandidateKind)
{
    return { "CandidateKind",
        { { { CandidateKind::scene, "scene" },
            { CandidateKind::photo4K, "photo4K" },
            { CandidateKind::pixel, "pixel" },
            { CandidateKind::pixelLive, "pixelLive" },
            { CandidateKind::dockStyle, "dockStyle" },
            { CandidateKind::notch, "notch" },
            { CandidateKind::cursorTrail, "cursorTrail" },
            { CandidateKind::clickEffect, "clickEffect" },
            { CandidateKind::companion, "companion" },
            { CandidateKind::companionHome, "companionHome" },
            { CandidateKind::companionToy, "companionToy" } } } };
}

namespace CandidateKinds {

std::string_view title(CandidateKind);
// Live pixel scenes are reviewed beside the still ones.
CandidateKind tab(CandidateKind);
std::array<CandidateKind, 10> const& tabs();

}

// The kind's stored text, "/" and the entry, unescaped: an entry may hold "/".
std::string candidateID(CandidateKind kind, std::string_view entry);

}
