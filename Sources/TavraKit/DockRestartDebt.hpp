#pragma once

namespace tavras {

// A restart owed by icon passes, paid by the latest one.
struct DockRestartDebt {
    bool isOwed = false;

    bool passEnded(bool changedIcons, bool isLatest);
    bool settle();
    void owe() { isOwed = true; }

    bool operator==(DockRestartDebt const&) const = default;
};

}
