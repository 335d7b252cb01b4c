/*
 * A drag that begins while drops are off clears any files held before, so nothing is followed.
 */
#include "TavraKit/Moments/DropDragState.hpp"

namespace tavras {

bool DropDragState::began(std::vector<std::filesystem::path> urls, bool dropsActive)
{
    files = dropsActive ? std::move(urls) : std::vector<std::filesystem::path> {};
    return isFollowing();
}

}
