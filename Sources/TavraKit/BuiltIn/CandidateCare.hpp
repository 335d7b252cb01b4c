#pragma once

#include "Platform/JsonFwd.hpp"

#include <string>

namespace tavras {

// A care item under review; its art is a sprite named, not given.
struct CandidateCare {
    std::string id;
    std::string name;
    std::string sprite;

    static CandidateCare decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(CandidateCare const&) const = default;
};

}
