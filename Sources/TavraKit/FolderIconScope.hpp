#pragma once

#include "Platform/EnumTable.hpp"

#include <optional>
#include <string>

namespace tavras {

// How deep the walk for folder icons goes.
enum class FolderIconScope { homeFolders, wholeHome };

constexpr platform::EnumTable<FolderIconScope, 2> storedTexts(FolderIconScope)
{
    using enum FolderIconScope;
    return { "FolderIconScope",
        { {
            { homeFolders, "homeFolders" },
            { wholeHome, "wholeHome" },
        } } };
}

std::string title(FolderIconScope scope);
// Nothing: no limit.
std::optional<int> depthLimit(FolderIconScope scope);

}
