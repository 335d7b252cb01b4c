/*
 * Builds, reads and writes the record the saver draws from, and works out which files it needs.
 * effectiveBackdrop chooses between the look's own backdrop and the desktop, and both
 * needsWallpaper and neededMedia start from that choice, so a hidden backdrop asks for the
 * wallpaper and for no media. make and decode both strip the companion and the clock, so neither
 * way of building a snapshot lets them in.
 */
#include "TavraKit/SaverSnapshot.hpp"

#include "Platform/Json.hpp"

#include <algorithm>

namespace tavras {

namespace {

Look withoutSaverlessParts(Look look)
{
    look.companion.reset();
    look.clock.reset();
    return look;
}

}

SaverSnapshot SaverSnapshot::make(Look look, AppSettings const& settings, bool hasWallpaper)
{
    return {
        .version = currentVersion,
        .look = withoutSaverlessParts(std::move(look)),
        .wallpaperFile = hasWallpaper ? std::optional<std::string>(wallpaperFileName) : std::nullopt,
        .showsBackdrop = settings.wallpaperEnabled,
    };
}

Backdrop SaverSnapshot::effectiveBackdrop() const
{
    return showsBackdrop ? look.backdrop : Backdrop::desktop();
}

bool SaverSnapshot::needsWallpaper() const
{
    // Also true when the look's own backdrop is the desktop.
    return effectiveBackdrop().kind == Backdrop::Kind::desktop;
}

std::vector<MediaReference> SaverSnapshot::neededMedia() const
{
    auto const backdrop = effectiveBackdrop();
    std::vector<MediaReference> candidates;
    switch (backdrop.kind) {
    case Backdrop::Kind::slideshow:
        // Missing slides count as an empty list.
        for (auto const& slide : backdrop.slides.value_or(std::vector<MediaReference> {}))
            if (MediaKinds::pictures().contains(slide.kind))
                candidates.push_back(slide);
        break;
    case Backdrop::Kind::media:
        if (backdrop.media && MediaKinds::visual().contains(backdrop.media->kind))
            candidates.push_back(*backdrop.media);
        break;
    case Backdrop::Kind::scene:
    case Backdrop::Kind::desktop: break;
    }
    std::vector<MediaReference> kept;
    for (auto& candidate : candidates) {
        // Only the file name decides what is a duplicate; the first reference with it is kept.
        bool const seen = std::ranges::any_of(kept, [&](MediaReference const& k) { return k.file == candidate.file; });
        // The wallpaper's name is reserved for the desktop picture, so media may not claim it.
        if (MediaReference::isSafeFileName(candidate.file) && candidate.file != wallpaperFileName && !seen)
            kept.push_back(std::move(candidate));
    }
    return kept;
}

SaverSnapshot SaverSnapshot::decode(platform::Decoder const& d)
{
    // Only the look is required; the version and the switch fall back to defaults.
    return {
        .version = d.tolerant<int>("version").value_or(currentVersion),
        .look = withoutSaverlessParts(d.required<Look>("look")),
        .wallpaperFile = d.tolerant<std::string>("wallpaperFile"),
        .showsBackdrop = d.tolerant<bool>("showsBackdrop").value_or(true),
    };
}

void SaverSnapshot::encode(platform::Encoder& e) const
{
    e.set("version", version);
    e.set("look", look);
    e.setIfPresent("wallpaperFile", wallpaperFile);
    e.set("showsBackdrop", showsBackdrop);
}

}
