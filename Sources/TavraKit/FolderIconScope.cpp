/*
 * Gives each walk scope its label and its depth limit.
 */
#include "TavraKit/FolderIconScope.hpp"

namespace tavras {

std::string title(FolderIconScope scope)
{
    switch (scope) {
    case FolderIconScope::homeFolders:
        return "Home and the folders in it";
    case FolderIconScope::wholeHome:
        return "Everything in my Home";
    }
    return {};
}

std::optional<int> depthLimit(FolderIconScope scope)
{
    // Folders directly in the walk's root have depth 1, so 3 allows two more levels below them.
    if (scope == FolderIconScope::homeFolders)
        return 3;
    return std::nullopt;
}

}
