#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/MediaReference.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// What lies behind the desktop. The record keeps whatever is stored, even
// fields its kind does not use; look validation judges it.
struct Backdrop {
    enum class Kind { scene, media, desktop, slideshow };

    static constexpr double defaultSlideSeconds = 20;
    static constexpr double minimumSlideSeconds = 5;
    static constexpr double maximumSlideSeconds = 600;
    static constexpr int maxSlides = 200;

    Kind kind = Kind::desktop;
    std::optional<std::string> sceneID {};
    std::optional<MediaReference> media {};
    std::optional<std::vector<MediaReference>> slides {};
    std::optional<double> slideSeconds {};

    static Backdrop desktop();
    static Backdrop scene(std::string sceneID);
    // Named apart from the `media` field it fills.
    static Backdrop ofMedia(MediaReference reference);
    static Backdrop slideshow(std::vector<MediaReference> slides, double seconds);

    // The files the person supplied, as opposed to a built-in photo.
    std::vector<MediaReference> ownFiles() const;
    std::optional<std::string> builtInPhotoFile() const;
    // Brought up to date after built-in scenes and photos were withdrawn.
    Backdrop replacingRemovedScene() const;

    static Backdrop decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Backdrop const&) const = default;
};

constexpr platform::EnumTable<Backdrop::Kind, 4> storedTexts(Backdrop::Kind)
{
    using K = Backdrop::Kind;
    return { "Kind", { { { K::scene, "scene" }, { K::media, "media" }, { K::desktop, "desktop" }, { K::slideshow, "slideshow" } } } };
}

}
