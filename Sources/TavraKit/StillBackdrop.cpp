/*
 * Reduces a backdrop to a still scene or picture, checking that the part its kind needs is present
 * before using it. Nothing is returned for a desktop, a non-image or a missing part.
 */
#include "TavraKit/StillBackdrop.hpp"

namespace tavras {

std::optional<StillBackdrop> StillBackdrop::of(Backdrop const& backdrop, bool calm)
{
    switch (backdrop.kind) {
    case Backdrop::Kind::scene:
        if (!backdrop.sceneID)
            return std::nullopt;
        return StillBackdrop { Scene { *backdrop.sceneID } };
    case Backdrop::Kind::media:
        if (!backdrop.media || backdrop.media->kind != MediaKind::image)
            return std::nullopt;
        return StillBackdrop { Picture { *backdrop.media } };
    case Backdrop::Kind::desktop: return std::nullopt;
    case Backdrop::Kind::slideshow:
        // Exactly one image slide is required; an empty list or two slides give nothing. The size
        // test comes before front, which needs a non-empty list.
        if (!backdrop.slides || backdrop.slides->size() != 1 || backdrop.slides->front().kind != MediaKind::image)
            return std::nullopt;
        if (!calm && !backdrop.builtInPhotoFile())
            return std::nullopt;
        return StillBackdrop { Picture { backdrop.slides->front() } };
    }
    return std::nullopt;
}

}
