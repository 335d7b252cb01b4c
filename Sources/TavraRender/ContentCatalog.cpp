/*
 * Reads the built-in content through a set of reader functions and answers lookups on the result.
 * The sprite library comes first, because scenes and pets are read against it, and the looks come
 * last, against the ids of both. A scene is handed out together with the image caches that all
 * scenes share.
 */
#include "TavraRender/ContentCatalog.hpp"

#include "TavraKit/Backdrop.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/BuiltIn/CandidateList.hpp"
#include "TavraKit/ContentError.hpp"

#include <algorithm>

namespace tavras {

namespace {

template<class T>
T const* firstWithID(std::vector<T> const& list, std::optional<std::string> const& id)
{
    // An absent id and an unknown id both give null. A result points into the list, so it lasts
    // only as long as the list is unchanged.
    if (!id)
        return nullptr;
    auto found = std::ranges::find(list, *id, &T::id);
    return found == list.end() ? nullptr : &*found;
}

}

ContentCatalog::Readers ContentCatalog::Readers::live()
{
    return { BuiltInContent::spriteLibrary, BuiltInContent::scenes, BuiltInContent::pets, BuiltInContent::looks };
}

ContentCatalog::ContentCatalog(std::shared_ptr<ScenePictures> pictures, Readers const& readers)
{
    auto library = readers.spriteLibrary();
    auto scenes = readers.scenes(library);
    auto companions = readers.pets(library);
    // The lists must be in the members before the looks are read, since sceneIDs() and
    // companionIDs() read them there.
    m_scenes = std::move(scenes);
    m_companions = std::move(companions);
    m_looks = readers.looks(sceneIDs(), companionIDs());
    // An empty pet list is accepted.
    if (m_scenes.empty() || m_looks.empty())
        throw ContentError::invalidScene("-", "no built-in content found");
    m_images = std::make_shared<SpriteImages>(std::move(library));
    m_pictures = std::move(pictures);
}

std::set<std::string> ContentCatalog::sceneIDs() const
{
    std::set<std::string> ids;
    for (auto const& scene : m_scenes)
        ids.insert(scene.id);
    return ids;
}

std::set<std::string> ContentCatalog::companionIDs() const
{
    std::set<std::string> ids;
    for (auto const& pet : m_companions)
        ids.insert(pet.id);
    return ids;
}

std::vector<SceneDefinition> ContentCatalog::offeredScenes() const
{
    return offeredScenes(CandidateList::hidden());
}

// Hiding affects only this list: scene() still finds a hidden scene by its id.
std::vector<SceneDefinition> ContentCatalog::offeredScenes(std::set<std::string> const& hiddenIDs) const
{
    std::vector<SceneDefinition> offered;
    for (auto const& scene : m_scenes) {
        if (!CandidateList::hides(Backdrop::scene(scene.id), hiddenIDs))
            offered.push_back(scene);
    }
    return offered;
}

std::optional<SceneContent> ContentCatalog::scene(std::optional<std::string> const& id) const
{
    auto const* found = firstWithID(m_scenes, id);
    if (!found)
        return std::nullopt;
    return SceneContent { *found, m_images, m_pictures };
}

std::optional<BuiltInPet> ContentCatalog::companion(std::optional<std::string> const& id) const
{
    auto const* found = firstWithID(m_companions, id);
    return found ? std::optional(*found) : std::nullopt;
}

}
