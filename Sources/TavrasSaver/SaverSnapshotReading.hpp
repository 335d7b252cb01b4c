#pragma once

#include "Platform/Bundle.hpp"
#include "TavraKit/SaverSnapshot.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace tavras {

// The saver's side of the snapshot: finding and reading it in the bundle.
namespace SaverSnapshotReading {

struct Loaded {
    SaverSnapshot snapshot;
    std::filesystem::path folder;
};

// Never throws: a missing or unreadable snapshot is noted and gives nothing.
std::optional<Loaded> load(platform::Bundle const& bundle);
// A file of the snapshot folder that may be opened: a safe name that exists.
std::optional<std::filesystem::path> url(std::optional<std::string> const& fileName, std::filesystem::path const& folder);

}

}
