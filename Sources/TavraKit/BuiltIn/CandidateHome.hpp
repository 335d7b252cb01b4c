#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/PixelSprite.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tavras {

// A companion home under review, its art given in full.
struct CandidateHome {
    std::string id;
    std::string name;
    // Where across the home a pet naps, and how far up.
    double napX = 0;
    std::int64_t napLift = 0;
    PixelSprite sprite;
    // The companions it is meant for; stored under "for".
    std::vector<std::string> suits;

    static CandidateHome decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(CandidateHome const&) const = default;
};

}
