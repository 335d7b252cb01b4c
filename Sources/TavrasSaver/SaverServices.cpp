#include "TavrasSaver/SaverServices.hpp"

#include "Platform/Accessibility.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/Views/Screen.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavrasSaver/SaverStandIns.hpp"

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
        saverstandin::note(std::string("saver: built-in content failed to load: ") + error.what());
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

struct BuiltInScenes {
    std::map<std::string, SceneDefinition> byID;
};

BuiltInScenes& builtInScenes()
{
    static BuiltInScenes scenes;
    return scenes;
}

SaverCatalog builtInCatalog()
{
    auto const library = BuiltInContent::spriteLibrary();
    auto const scenes = BuiltInContent::scenes(library);
    auto const pets = BuiltInContent::pets(library);
    SaverCatalog catalog;
    for (auto const& scene : scenes) {
        catalog.sceneIDs.insert(scene.id);
        catalog.scenes.push_back(scene.id);
        builtInScenes().byID.emplace(scene.id, scene);
    }
    for (auto const& pet : pets)
        catalog.companionIDs.insert(pet.id);
    catalog.looks = BuiltInContent::looks(catalog.sceneIDs, catalog.companionIDs);
    if (catalog.scenes.empty() || catalog.looks.empty())
        throw std::runtime_error("no built-in content found");
    catalog.pixelScale = [](std::string const& id) -> std::optional<double> {
        auto const& byID = builtInScenes().byID;
        auto it = byID.find(id);
        if (it == byID.end())
            return std::nullopt;
        return it->second.pixelArt.pixelScale;
    };
    return catalog;
}

// Temporary, until the pixel scene view is merged: the scene's painted
// picture, still, filling the view.
std::optional<SaverMovingView> stillScene(platform::Rect frame, std::string const& sceneID)
{
    auto const& byID = builtInScenes().byID;
    auto scene = byID.find(sceneID);
    auto bundle = ownBundle();
    auto resources = bundle ? bundle->resourceURL() : std::nullopt;
    if (scene == byID.end() || !scene->second.pixelArt.picture || !resources)
        return std::nullopt;
    auto opened = platform::ImageSource::fromFile(*resources / "PixelScenes" / *scene->second.pixelArt.picture);
    auto const* source = std::get_if<platform::ImageSource>(&opened);
    if (!source)
        return std::nullopt;
    auto decoded = source->image(0);
    auto const* picture = std::get_if<platform::ImageHandle>(&decoded);
    if (!picture)
        return std::nullopt;
    auto view = platform::View::make(frame);
    auto layer = platform::Layer::make();
    layer->setContents(*picture);
    layer->setContentsGravity(platform::ContentsGravity::resizeAspectFill);
    layer->setMagnificationFilter(platform::ScalingFilter::nearest);
    layer->setFrame({ 0, 0, frame.width, frame.height });
    view->layer()->setMasksToBounds(true);
    view->layer()->addSublayer(layer);
    return SaverMovingView { view, [](bool, bool) { }, [](double) { }, nullptr };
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
    services.makeSky = [](platform::Rect frame, SaverCatalog const&, std::string const& sceneID, std::optional<double>) { return stillScene(frame, sceneID); };
    services.reducesMotion = [] { return platform::Workspace::accessibilityDisplayShouldReduceMotion(); };
    services.mainScreenWidth = []() -> std::optional<double> {
        if (auto screen = platform::Screens::main())
            return screen->frame().width;
        return std::nullopt;
    };
    return services;
}

}
