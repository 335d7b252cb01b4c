/*
 * Settles what the Mac's icons should show, with a reason exactly when the look is `own`. The
 * tests run by rank: keeping styles to the Dock outweighs a paused scene, and both outweigh the
 * settings.
 */
#include "TavraKit/AppIconTarget.hpp"

#include "TavraKit/AppIconSettings.hpp"

namespace tavras {

AppIconTarget AppIconTarget::of(AppIconSettings const& settings, bool sceneOn, bool acrossMac)
{
    if (!acrossMac)
        return { AppIconLook::own(), AppIconRestoreReason::dockOnly };
    if (!sceneOn)
        return { AppIconLook::own(), AppIconRestoreReason::scenePaused };
    auto const look = settings.look();
    if (look.kind == AppIconLook::Kind::own) {
        // Tells apart two ways to the same look: the default was picked, or a custom style draws
        // like it.
        bool const chosen = settings.selected == IconStyleChoice::original;
        return { look, chosen ? AppIconRestoreReason::originalChosen : AppIconRestoreReason::customDrawsOriginal };
    }
    return { look, std::nullopt };
}

}
