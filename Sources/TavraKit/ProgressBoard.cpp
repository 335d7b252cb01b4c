/*
 * Tracks running jobs by id and picks the one message to show; callers pass in the time, and
 * nextReveal tells them when shown may change next without a set or finish.
 */
#include "TavraKit/ProgressBoard.hpp"

namespace tavras {

void ProgressBoard::set(std::string const& id, std::string const& message, std::int64_t importance, platform::Date at)
{
    if (auto found = jobs.find(id); found != jobs.end()) {
        found->second.message = message;
        found->second.importance = importance;
        return;
    }
    // Reached only for new ids, so a job finished and set again waits out the delay afresh.
    counter += 1;
    jobs.emplace(id, Job { message, importance, at, counter });
}

void ProgressBoard::finish(std::string const& id)
{
    jobs.erase(id);
}

std::optional<std::string> ProgressBoard::shown(platform::Date now) const
{
    Job const* winner = nullptr;
    for (auto const& [id, job] : jobs) {
        if (!(now.secondsSince(job.started) >= revealDelay))
            continue;
        // Orders are unique, so equal importance still gives one winner.
        if (!winner || job.importance > winner->importance || (job.importance == winner->importance && job.order > winner->order))
            winner = &job;
    }
    if (!winner)
        return std::nullopt;
    return winner->message;
}

std::optional<platform::Date> ProgressBoard::nextReveal(platform::Date after) const
{
    std::optional<platform::Date> next;
    for (auto const& [id, job] : jobs) {
        auto const reveal = job.started.adding(revealDelay);
        // Strictly later, so passing one reveal time gives the following one.
        if (reveal > after && (!next || reveal < *next))
            next = reveal;
    }
    return next;
}

}
