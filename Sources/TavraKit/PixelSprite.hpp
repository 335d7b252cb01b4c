#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/PixelCanvas.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

struct SpriteAnimation {
    double fps = 0;
    // Frame names in playing order; a repeated name holds that frame.
    std::vector<std::string> frames;

    static SpriteAnimation decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(SpriteAnimation const&) const = default;
};

// Hand-written pixel art: each frame is rows of one-character palette keys.
struct PixelSprite {
    static constexpr std::string_view transparentKey = ".";

    std::string name;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::map<std::string, RGBAColor> palette;
    std::map<std::string, std::vector<std::string>> frames;
    std::map<std::string, SpriteAnimation> animations;

    // Throws ContentError::invalidSprite at the first broken rule.
    void validate() const;
    std::optional<PixelCanvas> canvas(std::string const& frame) const;
    std::optional<std::string> frameName(std::string const& animation, double time) const;
    std::int64_t transparentRowsAtBottom(std::string const& frame) const;

    // A JSON list of sprites, read as `decodeJson<std::vector<PixelSprite>>`
    // would read it, failing with the same error, but without building a tree
    // first: sprite texts are large.
    static std::vector<PixelSprite> decodeList(std::string_view json);

    static PixelSprite decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(PixelSprite const&) const = default;
};

struct SpriteReference {
    std::string sprite;
    std::string frame;

    static SpriteReference decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(SpriteReference const&) const = default;
};

struct SpriteLibrary {
    std::map<std::string, PixelSprite> sprites;

    SpriteLibrary() = default;
    // Validates each sprite in order; a name used twice fails.
    explicit SpriteLibrary(std::vector<PixelSprite> const& sprites);
    explicit SpriteLibrary(std::vector<PixelSprite>&& sprites);
    static SpriteLibrary fromJson(std::string_view json);

    PixelSprite const* operator[](std::string const& name) const;
    // Whether the library holds that sprite with that frame.
    bool hasFrame(std::string const& sprite, std::string const& frame) const;

    bool operator==(SpriteLibrary const&) const = default;
};

}
