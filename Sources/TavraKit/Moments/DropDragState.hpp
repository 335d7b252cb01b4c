#pragma once

#include <filesystem>
#include <vector>

namespace tavras {

// The files of the drag being followed, kept only while drops are on.
struct DropDragState {
    std::vector<std::filesystem::path> files;

    bool isFollowing() const { return !files.empty(); }
    // Whether the drag is now followed.
    bool began(std::vector<std::filesystem::path> urls, bool dropsActive);
    void ended() { files.clear(); }

    bool operator==(DropDragState const&) const = default;
};

}
