#pragma once

#include "Platform/Date.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tavras {

namespace progressboard {

struct Job {
    std::string message;
    std::int64_t importance = 0;
    platform::Date started {};
    // Later jobs have higher orders.
    std::int64_t order = 0;

    bool operator==(Job const&) const = default;
};

}

// The running jobs' messages; a job shows once it has run for
// `revealDelay`, so quick jobs never flash.
struct ProgressBoard {
    using Job = progressboard::Job;

    std::map<std::string, Job> jobs;
    std::int64_t counter = 0;

    static constexpr double revealDelay = 0.4;

    // A running job keeps its start and order; only its text and importance change.
    void set(std::string const& id, std::string const& message, std::int64_t importance, platform::Date at);
    void finish(std::string const& id);
    // The most important job old enough, the later posted among equals.
    std::optional<std::string> shown(platform::Date now) const;
    std::optional<platform::Date> nextReveal(platform::Date after) const;

    bool operator==(ProgressBoard const&) const = default;
};

}
