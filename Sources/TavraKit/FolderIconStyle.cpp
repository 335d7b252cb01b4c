#include "TavraKit/FolderIconStyle.hpp"

#include "Platform/Json.hpp"

namespace tavras {

FolderEmblem decodeFolderEmblem(platform::Decoder const& d)
{
    return platform::fromRawValue<FolderEmblem>(d.as<std::string>()).value_or(FolderEmblem::none);
}

namespace {

struct LenientEmblem {
    FolderEmblem value;
    static LenientEmblem decode(platform::Decoder const& d) { return { decodeFolderEmblem(d) }; }
};

}

FolderIconStyle FolderIconStyle::decode(platform::Decoder const& d)
{
    FolderIconStyle style;
    style.color = d.required<RGBAColor>("color");
    style.emblem = d.required<LenientEmblem>("emblem").value;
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
