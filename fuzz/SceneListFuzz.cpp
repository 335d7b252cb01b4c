// libFuzzer entry: a list of pixel-art scenes, checked against the built-in sprites.
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/ContentError.hpp"

// Decodes the bytes with SceneDefinition::decodeList, requires a stable round trip, and validates
// each scene of the second read against the built-in sprites. A refusal is fine, but it has to
// identify the scene it came from.
int tavras::fuzz::readSceneList(std::uint8_t const* data, std::size_t size)
{
    static SpriteLibrary const library = BuiltInContent::spriteLibrary();
    auto const scenes = fuzz::stableRoundTrip(
        fuzz::text(data, size), [](std::string_view text) { return SceneDefinition::decodeList(text); },
        [](std::vector<SceneDefinition> const& value) { return platform::encodeJson(value); });
    if (!scenes)
        return 0;
    for (auto const& scene : *scenes) {
        try {
            scene.validate(library);
        } catch (ContentError const& error) {
            // For a scene with id "a", only an invalidScene error named "a" passes; another kind
            // or name breaks the check.
            fuzz::check(error.kind() == ContentError::Kind::invalidScene && error.name() == scene.id, "a scene failed under another name", error.what());
        }
    }
    return 0;
}

TAVRAS_FUZZ_ENTRY(readSceneList)
