/*
 * Reads, writes and checks entries of the scene catalogue. decode needs all four fields but does
 * not call validate, which takes a SpriteLibrary and so is a separate step for the caller.
 */
#include "TavraKit/SceneDefinition.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/PixelSprite.hpp"

namespace tavras {

std::vector<SceneDefinition> SceneDefinition::decodeList(std::string_view json)
{
    return platform::decodeJson<std::vector<SceneDefinition>>(json);
}

void SceneDefinition::validate(SpriteLibrary const& library) const
{
    // The art knows only the reason; this callback adds the entry's id to the error.
    pixelArt.validate(library, [this](std::string const& reason) { return ContentError::invalidScene(id, reason); });
}

SceneDefinition SceneDefinition::decode(platform::Decoder const& d)
{
    SceneDefinition s;
    s.id = d.required<std::string>("id");
    s.name = d.required<std::string>("name");
    s.accent = d.required<RGBAColor>("accent");
    s.pixelArt = d.required<PixelArtScene>("pixelArt");
    return s;
}

void SceneDefinition::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("name", name);
    e.set("accent", accent);
    e.set("pixelArt", pixelArt);
}

}
