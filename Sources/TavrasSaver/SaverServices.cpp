/*
 * Fills the saver's service table with the built-in content, the real views and the machine's
 * settings. The first catalogue request loads the content, keeps it in a process-wide pointer and
 * returns a reduced catalogue drawn from it. Skies are later built from that same pointer, so the
 * catalogue has to be requested before a sky can be made. Effects, the motion setting and the
 * screen width do not depend on it.
 */
#include "TavrasSaver/SaverServices.hpp"

#include "Platform/Accessibility.hpp"
#include "Platform/Defaults.hpp"
#include "Platform/Views/Screen.hpp"
#include "TavraKit/ReducedMotion.hpp"
#include "TavraRender/ContentCatalog.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TavraRender/EffectsView.hpp"
#include "TavraRender/SkyView.hpp"

#include <mutex>

namespace tavras {

namespace SaverCatalogs {

std::shared_ptr<SaverCatalog const> loadNoting(std::function<SaverCatalog()> const& load)
{
    try {
        return std::make_shared<SaverCatalog const>(load());
    } catch (std::exception const& error) {
        DebugLog::note(std::string("saver: built-in content failed to load: ") + error.what());
        return nullptr;
    }
}

}

namespace {

// The plug-in's own address finds its bundle.
void anchor() { }

std::optional<platform::Bundle> ownBundle()
{
    return platform::Bundle::containing(reinterpret_cast<void const*>(&anchor));
}

// The process's one catalogue, behind the saver's view of it.
std::shared_ptr<ContentCatalog const>& builtInContent()
{
    // Null until builtInCatalog has succeeded. It is returned by reference so that the loader can
    // assign it.
    static std::shared_ptr<ContentCatalog const> content;
    return content;
}

SaverCatalog builtInCatalog()
{
    auto content = std::make_shared<ContentCatalog const>(std::make_shared<ScenePictures>(ScenePictures::bundledFolder()));
    SaverCatalog catalog;
    catalog.sceneIDs = content->sceneIDs();
    catalog.companionIDs = content->companionIDs();
    catalog.looks = content->looks();
    for (auto const& scene : content->scenes())
        catalog.scenes.push_back(scene.id);
    // The lambda holds its own share of the content, so the lookup works for as long as a copy of
    // the catalogue exists.
    catalog.pixelScale = [content](std::string const& id) -> std::optional<double> {
        if (auto scene = content->scene(id))
            return scene->scene.pixelArt.pixelScale;
        return std::nullopt;
    };
    // Stored last, so a load that throws earlier leaves the pointer null. Nothing may use the
    // local content after this move.
    builtInContent() = std::move(content);
    return catalog;
}

std::optional<SaverMovingView> builtInSky(platform::Rect frame, std::string const& sceneID, std::optional<double> pixelScale)
{
    auto const& content = builtInContent();
    auto scene = content ? content->scene(sceneID) : std::nullopt;
    if (!scene)
        return std::nullopt;
    // Copied out beforehand because the next call moves the scene away, and the order in which
    // arguments are evaluated is not fixed.
    auto art = scene->scene.pixelArt;
    auto sky = SkyView::make(frame, std::move(*scene), std::move(art), pixelScale, false);
    // The closures share ownership of the sky. The last member, apply, stays empty here, so a
    // caller has to test it before calling.
    return SaverMovingView {
        sky,
        [sky](bool visible, bool animating) { sky->setEffects(visible, animating); },
        [sky](double pace) { sky->setPace(static_cast<float>(pace)); },
        nullptr,
    };
}

SaverMovingView builtInEffects(platform::Rect frame)
{
    auto effects = EffectsView::make(frame);
    return {
        effects,
        [effects](bool visible, bool animating) { effects->setEffects(visible, animating); },
        [effects](double pace) { effects->setPace(pace); },
        [effects](std::vector<EffectLayer> const& layers) { effects->apply(layers); },
    };
}

}

SaverServices SaverServices::live()
{
    SaverServices services;
    services.catalog = [] {
        static std::once_flag once;
        static std::shared_ptr<SaverCatalog const> shared;
        // Threads that arrive during the first load wait for it. loadNoting returns null for a
        // std::exception instead of letting it out, so call_once counts a failed load as done.
        std::call_once(once, [] { shared = SaverCatalogs::loadNoting(builtInCatalog); });
        return shared;
    };
    services.bundle = ownBundle;
    services.reducesMotion = [] {
        // Either source is enough to reduce motion; the saver's own default cannot switch it back
        // on when the system asks for less.
        return platform::Workspace::accessibilityDisplayShouldReduceMotion() || platform::Defaults::standard().boolForKey("TavrasReduceMotion");
    };
    // The catalogue argument is ignored: the scene comes from the process-wide content, whichever
    // catalogue is passed.
    services.makeSky = [](platform::Rect frame, SaverCatalog const&, std::string const& sceneID, std::optional<double> pixelScale) {
        return builtInSky(frame, sceneID, pixelScale);
    };
    services.makeEffects = builtInEffects;
    services.calmedLook = [](Look const& look) { return look.calmed(); };
    services.calmedEffects = [](std::vector<EffectLayer> const& layers) { return ReducedMotion::calmed(layers); };
    // Looked up on each call, so a later change of screens is seen.
    services.mainScreenWidth = []() -> std::optional<double> {
        if (auto screen = platform::Screens::main())
            return screen->frame().width;
        return std::nullopt;
    };
    return services;
}

}
