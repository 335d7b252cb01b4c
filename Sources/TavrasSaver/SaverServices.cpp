#include "TavrasSaver/SaverServices.hpp"

#include "Platform/Accessibility.hpp"
#include "Platform/Defaults.hpp"
#include "Platform/Views/Screen.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/ReducedMotion.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TavraRender/EffectsView.hpp"
#include "TavraRender/SkyView.hpp"

#include <map>
#include <mutex>
#include <stdexcept>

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

// What the scene view draws from, kept beside the process's catalogue.
struct BuiltInScenes {
    std::shared_ptr<SpriteImages> images;
    std::shared_ptr<ScenePictures> pictures;
    std::map<std::string, SceneDefinition> byID;
};

BuiltInScenes& builtInScenes()
{
    static BuiltInScenes scenes;
    return scenes;
}

SaverCatalog builtInCatalog()
{
    auto library = BuiltInContent::spriteLibrary();
    auto const scenes = BuiltInContent::scenes(library);
    auto const pets = BuiltInContent::pets(library);
    SaverCatalog catalog;
    auto& kept = builtInScenes();
    for (auto const& scene : scenes) {
        catalog.sceneIDs.insert(scene.id);
        catalog.scenes.push_back(scene.id);
        kept.byID.emplace(scene.id, scene);
    }
    for (auto const& pet : pets)
        catalog.companionIDs.insert(pet.id);
    catalog.looks = BuiltInContent::looks(catalog.sceneIDs, catalog.companionIDs);
    if (catalog.scenes.empty() || catalog.looks.empty())
        throw std::runtime_error("no built-in content found");
    auto bundle = ownBundle();
    auto resources = bundle ? bundle->resourceURL() : std::nullopt;
    kept.images = std::make_shared<SpriteImages>(std::move(library));
    kept.pictures = std::make_shared<ScenePictures>(resources ? std::optional(*resources / "PixelScenes") : std::nullopt);
    catalog.pixelScale = [](std::string const& id) -> std::optional<double> {
        auto const& byID = builtInScenes().byID;
        auto it = byID.find(id);
        if (it == byID.end())
            return std::nullopt;
        return it->second.pixelArt.pixelScale;
    };
    return catalog;
}

std::optional<SaverMovingView> builtInSky(platform::Rect frame, std::string const& sceneID, std::optional<double> pixelScale)
{
    auto const& kept = builtInScenes();
    auto scene = kept.byID.find(sceneID);
    if (scene == kept.byID.end() || !kept.images)
        return std::nullopt;
    auto sky = SkyView::make(frame, SceneContent { scene->second, kept.images, kept.pictures }, scene->second.pixelArt, pixelScale, false);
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
        std::call_once(once, [] { shared = SaverCatalogs::loadNoting(builtInCatalog); });
        return shared;
    };
    services.bundle = ownBundle;
    services.reducesMotion = [] {
        return platform::Workspace::accessibilityDisplayShouldReduceMotion() || platform::Defaults::standard().boolForKey("TavrasReduceMotion");
    };
    services.makeSky = [](platform::Rect frame, SaverCatalog const&, std::string const& sceneID, std::optional<double> pixelScale) {
        return builtInSky(frame, sceneID, pixelScale);
    };
    services.makeEffects = builtInEffects;
    services.calmedLook = [](Look const& look) { return look.calmed(); };
    services.calmedEffects = [](std::vector<EffectLayer> const& layers) { return ReducedMotion::calmed(layers); };
    services.mainScreenWidth = []() -> std::optional<double> {
        if (auto screen = platform::Screens::main())
            return screen->frame().width;
        return std::nullopt;
    };
    return services;
}

}
