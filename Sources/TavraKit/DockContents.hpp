#pragma once

namespace tavras {

// What a Dock row holds, as far as its length goes.
struct DockContents {
    int itemCount = 0;
    int separatorCount = 0;

    bool operator==(DockContents const&) const = default;
};

}
