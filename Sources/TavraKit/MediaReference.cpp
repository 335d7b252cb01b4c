/*
 * Describes media files by name and checks stored names before they are used. A name passes
 * through three tests: plain characters, a known extension, and an extension that belongs to the
 * declared kind; problem() applies them and words the first failure. decode() calls none of them
 * itself, so problem() has to be asked after reading. The hash mixes the same four fields that
 * equality compares.
 */
#include "TavraKit/MediaReference.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

std::set<MediaKind> const& MediaKinds::visual()
{
    static std::set<MediaKind> const kinds { MediaKind::image, MediaKind::animatedImage, MediaKind::video };
    return kinds;
}

std::set<MediaKind> const& MediaKinds::pictures()
{
    static std::set<MediaKind> const kinds { MediaKind::image, MediaKind::animatedImage };
    return kinds;
}

std::map<std::string, MediaKind, std::less<>> const& MediaReference::allowedExtensions()
{
    static std::map<std::string, MediaKind, std::less<>> const table {
        { "png", MediaKind::image },
        { "jpg", MediaKind::image },
        { "jpeg", MediaKind::image },
        { "heic", MediaKind::image },
        { "gif", MediaKind::animatedImage },
        { "mp4", MediaKind::video },
        { "mov", MediaKind::video },
        { "m4v", MediaKind::video },
        { "mp3", MediaKind::audio },
        { "m4a", MediaKind::audio },
        { "wav", MediaKind::audio },
        { "aif", MediaKind::audio },
        { "aiff", MediaKind::audio },
        { "caf", MediaKind::audio },
    };
    return table;
}

std::string MediaReference::fileExtension(std::string_view fileName)
{
    // Only the last dot counts: "a.b.PNG" gives "png". A name that ends in a dot gives an empty
    // extension, which the table does not hold.
    auto const dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    return platform::lowercased(fileName.substr(dot + 1));
}

// No slash is in the allowed set, and a leading dot or ".." is refused, so a passing name cannot
// step out of the folder it is joined to.
bool MediaReference::isPlainFileName(std::string_view fileName)
{
    auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    };
    // Only ASCII passes, so bytes and characters count alike.
    return !fileName.empty() && fileName.size() <= 100 && fileName.front() != '.'
        && fileName.find("..") == std::string_view::npos && std::ranges::all_of(fileName, allowed);
}

bool MediaReference::isSafeFileName(std::string_view fileName)
{
    return isPlainFileName(fileName) && allowedExtensions().contains(fileExtension(fileName));
}

std::optional<std::string> MediaReference::problem() const
{
    // A crop is accepted only when clamping would leave it unchanged.
    if (crop && !(*crop == crop->clamped()))
        return "has a crop area outside the picture";
    // The end() test has to stay ahead of the kind comparison, which reads through the iterator. A
    // "clip.mp4" declared as an image fails on that last comparison.
    auto const allowed = allowedExtensions().find(fileExtension(file));
    if (!isSafeFileName(file) || allowed == allowedExtensions().end() || allowed->second != kind)
        return "refers to a file that isn't allowed: " + file;
    return std::nullopt;
}

MediaReference MediaReference::decode(platform::Decoder const& d)
{
    return { d.required<std::string>("file"), d.required<MediaKind>("kind"), d.required<MediaFit>("fit"), d.optional<CropRect>("crop") };
}

void MediaReference::encode(platform::Encoder& e) const
{
    e.set("file", file);
    e.set("kind", kind);
    e.set("fit", fit);
    e.setIfPresent("crop", crop);
}

}

std::size_t std::hash<tavras::MediaReference>::operator()(tavras::MediaReference const& reference) const noexcept
{
    std::size_t seed = std::hash<std::string> {}(reference.file);
    // The shifts make each step depend on what came before. With a bare xor, an equal kind and fit
    // number would cancel out.
    auto mix = [&seed](std::size_t value) { seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2); };
    mix(static_cast<std::size_t>(reference.kind));
    mix(static_cast<std::size_t>(reference.fit));
    // An absent crop still mixes in a zero.
    mix(reference.crop ? std::hash<tavras::CropRect> {}(*reference.crop) : 0);
    return seed;
}
