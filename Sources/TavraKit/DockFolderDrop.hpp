#pragma once

#include "Platform/URL.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// Plans a drop of files on a folder tile: one step per file, with a free
// name where the name is taken. The disk is only asked, never changed.
namespace DockFolderDrop {

enum class Transfer { move, copy };

struct Step {
    platform::URL source;
    platform::URL destination;
    Transfer transfer = Transfer::move;

    bool operator==(Step const&) const = default;
};

using Exists = std::function<bool(platform::URL const&)>;
// Whether a source lies on the folder's volume; nothing when unknown.
using SameVolume = std::function<std::optional<bool>(platform::URL const&)>;

// Drop order kept; a file already in the folder gets no step. Names chosen
// in this drop count as taken, without regard to letter case.
std::vector<Step> steps(std::vector<platform::URL> const& files, platform::URL const& into, Exists const& exists, SameVolume const& sameVolume);
Transfer transfer(std::optional<bool> sameVolume);
// "Report.pdf", "Report 2.pdf", "Report 3.pdf" …; a name already ending in a
// number of 2 or more counts on from it.
std::string freeName(std::string const& name, std::function<bool(std::string const&)> const& isTaken);

// On the disk: something at the URL, a link counted as itself.
Exists liveExists();
// On the disk: the source's own device against the device of what the
// folder's path leads to.
SameVolume liveSameVolume(platform::URL const& folder);

}

}
