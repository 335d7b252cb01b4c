// libFuzzer entry: a sprite library text. The streaming reader must agree
// with reading the tree, and every frame of a valid sprite must draw.
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"
#include "TavraKit/ContentError.hpp"
#include "TavraKit/PixelSprite.hpp"

#include <optional>

namespace {

// Reads the same bytes with the streaming and the tree reader and requires equal sprites or equal
// failures, then a stable round trip, then drawing of each frame in the library built from the
// result. This helper turns a decoding failure into its path and message, or nothing on success,
// so that the two readers' outcomes compare as plain values.
std::optional<std::string> failure(auto&& read)
{
    try {
        read();
    } catch (tavras::platform::DecodingError const& error) {
        return error.codingPath() + ": " + error.what();
    }
    return std::nullopt;
}

}

int tavras::fuzz::readSpriteLibrary(std::uint8_t const* data, std::size_t size)
{
    auto const bytes = fuzz::text(data, size);
    std::vector<PixelSprite> streamed;
    std::vector<PixelSprite> tree;
    auto const streamFailure = failure([&] { streamed = PixelSprite::decodeList(bytes); });
    auto const treeFailure = failure([&] { tree = platform::decodeJson<std::vector<PixelSprite>>(bytes); });
    fuzz::check(streamFailure == treeFailure, "the streaming reader and the tree reader disagree", streamFailure.value_or("read") + " / " + treeFailure.value_or("read"));
    // When both readers fail, neither assignment happened, so two empty lists compare equal.
    fuzz::check(streamed == tree, "the streaming reader read other sprites");

    auto const sprites = fuzz::stableRoundTrip(
        bytes, [](std::string_view text) { return PixelSprite::decodeList(text); },
        [](std::vector<PixelSprite> const& value) { return platform::encodeJson(value); });
    if (!sprites)
        return 0;
    std::optional<SpriteLibrary> library;
    try {
        // Sprites the library refuses end the run here, so the size check below applies only to
        // accepted ones.
        library.emplace(*sprites);
    } catch (ContentError const&) {
        return 0;
    }
    for (auto const& [name, sprite] : library->sprites) {
        for (auto const& [frame, rows] : sprite.frames) {
            auto const canvas = sprite.canvas(frame);
            fuzz::check(canvas && canvas->width == sprite.width && canvas->height == sprite.height, "a frame of a valid sprite does not draw at its size", name + "/" + frame);
            (void)sprite.transparentRowsAtBottom(frame);
        }
        for (auto const& [animation, value] : sprite.animations) {
            // Covers a time before the start, the start itself, a fraction and 1e300, which no
            // built-in integer type can hold, so a frame index cannot come from casting it
            // directly.
            for (double time : { -1.0, 0.0, 0.5, 1e300 })
                (void)sprite.frameName(animation, time);
        }
    }
    return 0;
}

TAVRAS_FUZZ_ENTRY(readSpriteLibrary)
