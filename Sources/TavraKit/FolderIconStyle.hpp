#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <optional>
#include <string>

namespace tavras {

enum class FolderEmblem { none, moon, sun, star, sparkle, heart, cat, ghost, leaf, flower, snowflake, wave, cloud, flame };

constexpr platform::EnumTable<FolderEmblem, 14> storedTexts(FolderEmblem)
{
    using enum FolderEmblem;
    return { "FolderEmblem",
        { {
            { none, "none" },
            { moon, "moon" },
            { sun, "sun" },
            { star, "star" },
            { sparkle, "sparkle" },
            { heart, "heart" },
            { cat, "cat" },
            { ghost, "ghost" },
            { leaf, "leaf" },
            { flower, "flower" },
            { snowflake, "snowflake" },
            { wave, "wave" },
            { cloud, "cloud" },
            { flame, "flame" },
        } } };
}

// An emblem word outside the set reads as `none`, so a folder keeps its
// colour and loses only the emblem; a value that is no text still fails.
constexpr FolderEmblem unknownTextCase(FolderEmblem) { return FolderEmblem::none; }

// A look's folder colour and emblem.
struct FolderIconStyle {
    RGBAColor color {};
    FolderEmblem emblem = FolderEmblem::none;
    RGBAColor emblemColor {};
    // Kept and stored as given.
    std::optional<std::string> picture;

    static FolderIconStyle decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(FolderIconStyle const&) const = default;
};

}
