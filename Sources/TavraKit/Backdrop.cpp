/*
 * Builds, stores and updates the record of what lies behind the desktop. A built-in photo has no
 * kind of its own: it is a slideshow of exactly one slide whose file starts with
 * BuiltInPhoto::filePrefix. ownFiles and replacingRemovedScene both rely on builtInPhotoFile to
 * tell it from the person's own slides.
 */
#include "TavraKit/Backdrop.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltInPhoto.hpp"

namespace tavras {

Backdrop Backdrop::desktop()
{
    return { .kind = Kind::desktop };
}

Backdrop Backdrop::scene(std::string sceneID)
{
    return { .kind = Kind::scene, .sceneID = std::move(sceneID) };
}

Backdrop Backdrop::ofMedia(MediaReference reference)
{
    return { .kind = Kind::media, .media = std::move(reference) };
}

Backdrop Backdrop::slideshow(std::vector<MediaReference> slides, double seconds)
{
    return { .kind = Kind::slideshow, .slides = std::move(slides), .slideSeconds = seconds };
}

std::vector<MediaReference> Backdrop::ownFiles() const
{
    switch (kind) {
    case Kind::media:
        if (media)
            return { *media };
        return {};
    case Kind::slideshow:
        // With two or more slides all of them are returned, whatever their file names.
        if (!slides || builtInPhotoFile())
            return {};
        return *slides;
    case Kind::scene:
    case Kind::desktop: return {};
    }
    return {};
}

std::optional<std::string> Backdrop::builtInPhotoFile() const
{
    if (kind != Kind::slideshow || !slides || slides->size() != 1)
        return std::nullopt;
    auto const& file = slides->front().file;
    if (!file.starts_with(BuiltInPhoto::filePrefix))
        return std::nullopt;
    return file;
}

Backdrop Backdrop::replacingRemovedScene() const
{
    Backdrop result = *this;
    if (kind == Kind::scene) {
        if (BuiltInPhoto::removedSceneIDs().contains(sceneID.value_or("")))
            return BuiltInPhoto::fallback();
        if (auto replacement = BuiltInPhoto::replacement(sceneID))
            result = *replacement;
    }
    // Checks the result, not the original, so a scene whose replacement is itself a removed photo
    // also ends at the fallback.
    if (auto photo = result.builtInPhotoFile(); photo && BuiltInPhoto::removedFiles().contains(*photo))
        return BuiltInPhoto::fallback();
    return result;
}

Backdrop Backdrop::decode(platform::Decoder const& d)
{
    auto const kind = platform::fromRawValue<Kind>(d.required<std::string>("kind"));
    // An unknown kind becomes the fallback photo, whereas a missing one fails in the required read
    // above.
    if (!kind)
        return BuiltInPhoto::fallback();
    // Filled by position, so the order must follow the field order of the struct.
    return { *kind, d.optional<std::string>("sceneID"), d.optional<MediaReference>("media"), d.optional<std::vector<MediaReference>>("slides"),
        d.optional<double>("slideSeconds") };
}

void Backdrop::encode(platform::Encoder& e) const
{
    e.set("kind", kind);
    e.setIfPresent("sceneID", sceneID);
    e.setIfPresent("media", media);
    e.setIfPresent("slides", slides);
    e.setIfPresent("slideSeconds", slideSeconds);
}

}
