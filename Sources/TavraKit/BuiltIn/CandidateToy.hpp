#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/PixelSprite.hpp"

#include <string>
#include <vector>

namespace tavras {

// A companion toy under review, its art given in full.
struct CandidateToy {
    std::string id;
    std::string name;
    PixelSprite sprite;
    // The companions it is meant for; stored under "for".
    std::vector<std::string> suits;

    static CandidateToy decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(CandidateToy const&) const = default;
};

}
