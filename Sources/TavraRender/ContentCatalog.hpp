#pragma once

#include "TavraKit/BuiltInPet.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/SceneDefinition.hpp"
#include "TavraRender/SceneContent.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras {

// The built-in sprites, scenes, pets and looks, loaded and validated once,
// with the image caches every scene of it shares. Fixed after creation.
class ContentCatalog {
public:
    // Where the content comes from: the built-in texts, or a test's own.
    struct Readers {
        std::function<SpriteLibrary()> spriteLibrary;
        std::function<std::vector<SceneDefinition>(SpriteLibrary const&)> scenes;
        std::function<std::vector<BuiltInPet>(SpriteLibrary const&)> pets;
        std::function<std::vector<Look>(std::set<std::string> const&, std::set<std::string> const&)> looks;

        static Readers live();
    };

    // Throws the first content or decoding error; without scenes or looks,
    // ContentError::invalidScene("-", "no built-in content found").
    explicit ContentCatalog(std::shared_ptr<ScenePictures> pictures, Readers const& readers = Readers::live());

    std::shared_ptr<SpriteImages> const& images() const { return m_images; }
    std::shared_ptr<ScenePictures> const& pictures() const { return m_pictures; }
    std::vector<SceneDefinition> const& scenes() const { return m_scenes; }
    std::vector<BuiltInPet> const& companions() const { return m_companions; }
    std::vector<Look> const& looks() const { return m_looks; }

    std::set<std::string> sceneIDs() const;
    std::set<std::string> companionIDs() const;
    // Leaves out the scenes under candidate review.
    std::vector<SceneDefinition> offeredScenes() const;
    std::vector<SceneDefinition> offeredScenes(std::set<std::string> const& hiddenIDs) const;
    std::optional<SceneContent> scene(std::optional<std::string> const& id) const;
    std::optional<BuiltInPet> companion(std::optional<std::string> const& id) const;

private:
    std::shared_ptr<SpriteImages> m_images;
    std::shared_ptr<ScenePictures> m_pictures;
    std::vector<SceneDefinition> m_scenes;
    std::vector<BuiltInPet> m_companions;
    std::vector<Look> m_looks;
};

}
