#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/Image.hpp"

#include <vector>

namespace tavras::platform {

// One picture at several pixel sizes, each shown at the set's point size,
// as an app's icon image carries them.
struct ImageSet {
    struct Representation {
        ImageHandle image;
        // The points it covers.
        Size size;

        bool operator==(Representation const&) const = default;
    };

    Size size;
    std::vector<Representation> representations;

    bool operator==(ImageSet const&) const = default;
};

}
