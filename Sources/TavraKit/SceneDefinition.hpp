#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/PixelArtScene.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tavras {

struct SpriteLibrary;

// One entry of the pixel-art scene catalogue.
struct SceneDefinition {
    // A lower-case slug; looks name scenes by it.
    std::string id;
    std::string name;
    RGBAColor accent;
    PixelArtScene pixelArt;

    static std::vector<SceneDefinition> decodeList(std::string_view json);
    // Throws ContentError::invalidScene with this entry's id.
    void validate(SpriteLibrary const&) const;

    static SceneDefinition decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(SceneDefinition const&) const = default;
};

}
