/*
 * Holds how much of a pass is done, with bounded construction and the fraction and label derived
 * from it.
 */
#pragma once

#include <cstdint>
#include <string>

namespace tavras {

struct IconPassProgress {
    std::int64_t done = 0;
    std::int64_t total = 0;

    // `total` at least 0, `done` within 0...total.
    static IconPassProgress make(std::int64_t done, std::int64_t total);

    double fraction() const;
    std::string label() const;

    bool operator==(IconPassProgress const&) const = default;
};

}
