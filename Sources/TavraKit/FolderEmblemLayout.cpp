/*
 * Chooses the emblem layout by size: 64 pixels still get `small`, 65 `regular`.
 */
#include "TavraKit/FolderEmblemLayout.hpp"

namespace tavras {

FolderEmblemLayout FolderEmblemLayout::forPixels(double pixels)
{
    return pixels <= smallLimit ? small : regular;
}

}
