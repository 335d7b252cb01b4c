/*
 * Settles which copy of the app owns the journal that keeps the person's Dock values. claim reads
 * the journal and goes one of three ways: without a record it writes a fresh one from the Dock's
 * values now, a record with the caller's pid is adopted, and a record with another pid is taken
 * over unless isLiveTavras accepts that pid. claimAgain does the same, but gives up first when the
 * standing has stood down.
 */
#include "TavraKit/DockHideStanding.hpp"
#include "TavraKit/DockHidingJournal.hpp"

#include "Platform/Files.hpp"

#include <system_error>

namespace tavras {

namespace {

// A journal that exists and cannot be read may hold the person's own
// values: a fresh record would be written over them.
bool unreadable(std::filesystem::path const& file)
{
    try {
        platform::readFileToWriteOver(file);
        return false;
    } catch (std::system_error const&) {
        return true;
    }
}

}

std::optional<DockHiding::Record> DockHidingJournal::claim(std::int32_t pid, std::optional<platform::Date> ownLaunch, std::function<DockHiding::Current()> const& current, std::function<bool(std::int32_t)> const& isLiveTavras, platform::Date now) const
{
    auto const record = read();
    if (!record) {
        // A file that can be read but does not decode passes this check, and the fresh record is
        // written over it.
        if (unreadable(url) || unreadable(backupURL()))
            return std::nullopt;
        auto const person = current().personal();
        DockHiding::Record fresh;
        fresh.autohide = person.autohide;
        fresh.autohideDelay = person.autohideDelay;
        fresh.autohideTimeModifier = person.autohideTimeModifier;
        fresh.pid = pid;
        fresh.hiddenAt = now;
        fresh.claimedAt = now;
        try {
            write(fresh);
        } catch (std::exception const&) {
            return std::nullopt;
        }
        return fresh;
    }
    if (record->pid == pid) {
        auto adopted = DockHiding::adopting(current(), *record);
        adopted.owedRestart.reset();
        if (DockHiding::isLeftByAnEarlierRun(*record, ownLaunch))
            adopted.claimedAt = now;
        if (adopted == *record)
            return record;
        try {
            write(adopted);
        } catch (std::exception const&) {
            // The journal already names this pid, so the caller stays owner with the old record; a
            // failed fresh or takeover write gives nothing instead.
            return record;
        }
        return adopted;
    }
    if (isLiveTavras(record->pid))
        return std::nullopt;
    // hiddenAt and the person's values stay as the earlier owner recorded them, since the Dock's
    // values now may be the ones the app wrote.
    auto taken = *record;
    taken.pid = pid;
    taken.owedRestart.reset();
    taken.claimedAt = now;
    try {
        write(taken);
    } catch (std::exception const&) {
        return std::nullopt;
    }
    return taken;
}

std::optional<DockHiding::Record> DockHidingJournal::claimAgain(std::int32_t pid, DockHideStanding const& standing, std::optional<platform::Date> ownLaunch, std::function<DockHiding::Current()> const& current, std::function<bool(std::int32_t)> const& isLiveTavras, platform::Date now) const
{
    if (standing.hasStoodDown())
        return std::nullopt;
    return claim(pid, ownLaunch, current, isLiveTavras, now);
}

}
