#pragma once

#include "TavraKit/Moments/NowPlayingTrack.hpp"

#include <string>

namespace tavras {

// One tab as a browser reported it.
struct BrowserTabReading {
    BrowserTab tab;
    // As reported.
    std::string url;
    // Trimmed of white space and line breaks.
    std::string title;

    bool operator==(BrowserTabReading const&) const = default;
};

}
