#pragma once

#include <string>
#include <vector>

namespace tavras {

// The summary a restore shows at the end.
struct RestoreReport {
    int total = 0;
    int placed = 0;
    // Each text once, in the order first noted.
    std::vector<std::string> notes;

    static RestoreReport forTotal(int total) { return { total, 0, {} }; }

    void countPlaced() { ++placed; }
    void note(std::string const& text);
    bool isComplete() const { return placed == total; }
    // The sentence and then the notes, joined with ". ", no closing full stop.
    std::string line() const;

    bool operator==(RestoreReport const&) const = default;
};

}
