#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/CropRect.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tavras {

enum class MediaKind { image, animatedImage, video, audio };

constexpr platform::EnumTable<MediaKind, 4> storedTexts(MediaKind)
{
    return { "MediaKind",
        { { { MediaKind::image, "image" }, { MediaKind::animatedImage, "animatedImage" }, { MediaKind::video, "video" }, { MediaKind::audio, "audio" } } } };
}

namespace MediaKinds {

// What a media backdrop may show.
std::set<MediaKind> const& visual();
// What a slideshow may show.
std::set<MediaKind> const& pictures();

}

enum class MediaFit { fill, fit, stretch, center };

constexpr platform::EnumTable<MediaFit, 4> storedTexts(MediaFit)
{
    return { "MediaFit", { { { MediaFit::fill, "fill" }, { MediaFit::fit, "fit" }, { MediaFit::stretch, "stretch" }, { MediaFit::center, "center" } } } };
}

// A media file of a look, named by a plain file name inside the look's
// media folder; never a path. Stored names are outside input: only a name
// that passes isSafeFileName may be joined onto a folder.
struct MediaReference {
    std::string file;
    MediaKind kind = MediaKind::image;
    MediaFit fit = MediaFit::fill;
    std::optional<CropRect> crop {};

    // Each extension a media file may have, with the one kind it must be declared as.
    static std::map<std::string, MediaKind, std::less<>> const& allowedExtensions();

    // After the last dot, lower-cased; empty when there is no dot.
    static std::string fileExtension(std::string_view fileName);
    static bool isPlainFileName(std::string_view fileName);
    static bool isSafeFileName(std::string_view fileName);

    std::optional<std::string> problem() const;

    static MediaReference decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(MediaReference const&) const = default;
};

}

template<>
struct std::hash<tavras::MediaReference> {
    std::size_t operator()(tavras::MediaReference const& reference) const noexcept;
};
