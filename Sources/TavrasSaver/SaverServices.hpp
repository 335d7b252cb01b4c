#pragma once

#include "Platform/Bundle.hpp"
#include "Platform/Views/View.hpp"
#include "TavraKit/EffectLayer.hpp"
#include "TavraKit/Look.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras {

// What the saver reads of the built-in content.
struct SaverCatalog {
    std::set<std::string> sceneIDs;
    std::set<std::string> companionIDs;
    std::vector<Look> looks;
    // Scene ids in catalogue order.
    std::vector<std::string> scenes;
    // The pixel scale of a scene's art; nothing for an unknown scene.
    std::function<std::optional<double>(std::string const& sceneID)> pixelScale;
};

// A moving view the saver stacks: the scene or the effects.
struct SaverMovingView {
    std::shared_ptr<platform::View> view;
    std::function<void(bool visible, bool animating)> setEffects;
    std::function<void(double pace)> setPace;
    // Effects only.
    std::function<void(std::vector<EffectLayer> const&)> apply;
};

// The saver's ties to the content, the views it stacks and the machine.
struct SaverServices {
    // The process's one catalogue, loaded on first use and never retried;
    // nothing when it failed.
    std::function<std::shared_ptr<SaverCatalog const>()> catalog;
    // The bundle that holds the plug-in.
    std::function<std::optional<platform::Bundle>()> bundle;
    std::function<bool()> reducesMotion;
    std::function<std::optional<SaverMovingView>(platform::Rect frame, SaverCatalog const&, std::string const& sceneID, std::optional<double> pixelScale)> makeSky;
    std::function<SaverMovingView(platform::Rect frame)> makeEffects;
    std::function<Look(Look const&)> calmedLook;
    std::function<std::vector<EffectLayer>(std::vector<EffectLayer> const&)> calmedEffects;
    // The main screen's width in points, nothing without a main screen.
    std::function<std::optional<double>()> mainScreenWidth;

    static SaverServices live();
};

namespace SaverCatalogs {
// Runs the loader; a failure is noted and gives nothing.
std::shared_ptr<SaverCatalog const> loadNoting(std::function<SaverCatalog()> const& load);
}

}
