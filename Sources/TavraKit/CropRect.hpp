#pragma once

#include "Platform/JsonFwd.hpp"

#include <cstddef>
#include <functional>

namespace tavras {

// The part of a picture to show, in fractions of the picture measured from
// its top-left corner.
struct CropRect {
    double x = 0;
    double y = 0;
    double width = 1;
    double height = 1;

    static CropRect const full;

    // Misses the whole picture by no more than a rounding slip.
    bool isFull() const;
    // Inside the picture and at least 2 % on a side; moved rather than shrunk.
    CropRect clamped() const;

    static CropRect decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(CropRect const&) const = default;
};

}

template<>
struct std::hash<tavras::CropRect> {
    std::size_t operator()(tavras::CropRect const& crop) const noexcept;
};
