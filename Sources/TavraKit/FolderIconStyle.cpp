/*
 * Reads and writes a folder style under matching keys. The colours and the emblem are required,
 * and the picture may be missing.
 */
#include "TavraKit/FolderIconStyle.hpp"

#include "Platform/Json.hpp"

namespace tavras {

FolderIconStyle FolderIconStyle::decode(platform::Decoder const& d)
{
    FolderIconStyle style;
    style.color = d.required<RGBAColor>("color");
    // An unknown emblem word becomes `none` through unknownTextCase, but the key itself must be
    // there.
    style.emblem = d.required<FolderEmblem>("emblem");
    style.emblemColor = d.required<RGBAColor>("emblemColor");
    style.picture = d.optional<std::string>("picture");
    return style;
}

void FolderIconStyle::encode(platform::Encoder& e) const
{
    e.set("color", color);
    e.set("emblem", emblem);
    e.set("emblemColor", emblemColor);
    e.setIfPresent("picture", picture);
}

}
