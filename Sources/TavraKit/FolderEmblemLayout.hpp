#pragma once

namespace tavras {

// How large and how heavy a folder icon's emblem is drawn at one rendition
// size, so that it stays readable in the smallest renditions.
struct FolderEmblemLayout {
    double radius = 0;
    double weight = 0;

    static FolderEmblemLayout const regular;
    static FolderEmblemLayout const small;
    static constexpr int smallLimit = 64;

    static FolderEmblemLayout forPixels(double pixels);

    bool operator==(FolderEmblemLayout const&) const = default;
};

inline constexpr FolderEmblemLayout FolderEmblemLayout::regular { 175, 1 };
inline constexpr FolderEmblemLayout FolderEmblemLayout::small { 260, 1.7 };

}
