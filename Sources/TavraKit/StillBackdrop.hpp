#pragma once

#include "TavraKit/Backdrop.hpp"
#include "TavraKit/MediaReference.hpp"

#include <optional>
#include <string>
#include <variant>

namespace tavras {

// The still form of a backdrop, when it has one: a pixel-art scene by id,
// or one still picture.
struct StillBackdrop {
    struct Scene {
        std::string id;
        bool operator==(Scene const&) const = default;
    };
    struct Picture {
        MediaReference media;
        bool operator==(Picture const&) const = default;
    };
    std::variant<Scene, Picture> value;

    // A one-slide slideshow of the person's own photo counts only when calm;
    // a built-in photo is always still.
    static std::optional<StillBackdrop> of(Backdrop const& backdrop, bool calm);

    bool operator==(StillBackdrop const&) const = default;
};

}
