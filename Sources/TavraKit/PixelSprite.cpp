#include "TavraKit/PixelSprite.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/ContentError.hpp"

#include <cmath>
#include <set>

namespace tavras {

SpriteAnimation SpriteAnimation::decode(platform::Decoder const& d)
{
    return { d.required<double>("fps"), d.required<std::vector<std::string>>("frames") };
}

void SpriteAnimation::encode(platform::Encoder& e) const
{
    e.set("fps", fps);
    e.set("frames", frames);
}

void PixelSprite::validate() const
{
    auto fail = [this](std::string const& reason) { throw ContentError::invalidSprite(name, reason); };
    auto quoted = [](std::string const& text) { return "\"" + text + "\""; };

    if (width < 1 || height < 1)
        fail("size must be positive");
    if (frames.empty())
        fail("has no frames");
    for (auto const& [key, color] : palette) {
        if (platform::characterCount(key) != 1 || key == transparentKey)
            fail("palette key " + quoted(key) + " must be a single character other than \".\"");
    }
    for (auto const& [frame, rows] : frames) {
        if (static_cast<std::int64_t>(rows.size()) != height)
            fail("frame " + quoted(frame) + " has " + std::to_string(rows.size()) + " rows, expected " + std::to_string(height));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            auto const characters = platform::characters(rows[row]);
            if (static_cast<std::int64_t>(characters.size()) != width)
                fail("frame " + quoted(frame) + " row " + std::to_string(row) + " has " + std::to_string(characters.size()) + " pixels, expected " + std::to_string(width));
            for (auto const& character : characters) {
                if (character != transparentKey && !palette.contains(character))
                    fail("frame " + quoted(frame) + " uses " + quoted(character) + ", which is not in the palette");
            }
        }
    }
    for (auto const& [animationName, animation] : animations) {
        if (!(animation.fps > 0) || animation.frames.empty())
            fail("animation " + quoted(animationName) + " needs a positive fps and at least one frame");
        for (auto const& frame : animation.frames) {
            if (!frames.contains(frame))
                fail("animation " + quoted(animationName) + " refers to missing frame " + quoted(frame));
        }
    }
}

std::optional<PixelCanvas> PixelSprite::canvas(std::string const& frame) const
{
    auto found = frames.find(frame);
    if (found == frames.end())
        return std::nullopt;
    std::map<std::string, RGBAColor> lookup;
    for (auto const& [key, color] : palette) {
        auto const characters = platform::characters(key);
        if (!characters.empty())
            lookup.emplace(characters.front(), color);
    }
    PixelCanvas result(width, height, RGBAColor::clear);
    auto const& rows = found->second;
    for (std::int64_t i = 0; i < height && i < static_cast<std::int64_t>(rows.size()); ++i) {
        auto const characters = platform::characters(rows[static_cast<std::size_t>(i)]);
        for (std::int64_t j = 0; j < width && j < static_cast<std::int64_t>(characters.size()); ++j) {
            auto color = lookup.find(characters[static_cast<std::size_t>(j)]);
            if (color != lookup.end())
                result.paint(color->second, j, i);
        }
    }
    return result;
}

std::optional<std::string> PixelSprite::frameName(std::string const& animationName, double time) const
{
    auto found = animations.find(animationName);
    if (found == animations.end() || found->second.frames.empty())
        return std::nullopt;
    auto const& list = found->second.frames;
    double const n = static_cast<double>(list.size());
    double const t = std::isnan(time) ? 0 : std::max(time, 0.0);
    double const position = std::fmod(std::floor(t * found->second.fps), n);
    // A time too large for its product to mean anything plays the last frame.
    std::size_t index = list.size() - 1;
    if (position >= 0 && position < n)
        index = std::min(list.size() - 1, static_cast<std::size_t>(position));
    return list[index];
}

std::int64_t PixelSprite::transparentRowsAtBottom(std::string const& frame) const
{
    auto found = frames.find(frame);
    if (found == frames.end())
        return 0;
    std::int64_t count = 0;
    for (auto row = found->second.rbegin(); row != found->second.rend(); ++row) {
        if (row->find_first_not_of('.') != std::string::npos)
            break;
        ++count;
    }
    return count;
}

PixelSprite PixelSprite::decode(platform::Decoder const& d)
{
    PixelSprite sprite;
    sprite.name = d.required<std::string>("name");
    sprite.width = d.required<std::int64_t>("width");
    sprite.height = d.required<std::int64_t>("height");
    sprite.palette = d.required<std::map<std::string, RGBAColor>>("palette");
    sprite.frames = d.required<std::map<std::string, std::vector<std::string>>>("frames");
    sprite.animations = d.required<std::map<std::string, SpriteAnimation>>("animations");
    return sprite;
}

void PixelSprite::encode(platform::Encoder& e) const
{
    e.set("name", name);
    e.set("width", width);
    e.set("height", height);
    e.set("palette", palette);
    e.set("frames", frames);
    e.set("animations", animations);
}

SpriteReference SpriteReference::decode(platform::Decoder const& d)
{
    return { d.required<std::string>("sprite"), d.required<std::string>("frame") };
}

void SpriteReference::encode(platform::Encoder& e) const
{
    e.set("sprite", sprite);
    e.set("frame", frame);
}

SpriteLibrary::SpriteLibrary(std::vector<PixelSprite> const& list)
{
    for (auto const& sprite : list) {
        sprite.validate();
        if (sprites.contains(sprite.name))
            throw ContentError::invalidSprite(sprite.name, "is defined twice");
        sprites.emplace(sprite.name, sprite);
    }
}

SpriteLibrary SpriteLibrary::fromJson(std::string_view json)
{
    return SpriteLibrary(platform::decodeJson<std::vector<PixelSprite>>(json));
}

PixelSprite const* SpriteLibrary::operator[](std::string const& name) const
{
    auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : &found->second;
}

bool SpriteLibrary::hasFrame(std::string const& sprite, std::string const& frame) const
{
    auto const* found = (*this)[sprite];
    return found && found->frames.contains(frame);
}

}
