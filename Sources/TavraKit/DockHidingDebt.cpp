/*
 * Decides when a Dock that still runs on the hiding values has to be restarted. owing stores the
 * running Dock in the record as a debt, and debtStep later compares it with the Dock then running
 * to see whether the debt is paid.
 */
#include "TavraKit/DockHiding.hpp"

namespace tavras::DockHiding {

double guardWait(std::optional<platform::Date> logoutNoticedAt, platform::Date now)
{
    if (!logoutNoticedAt)
        return 0;
    double const elapsed = now.secondsSince(*logoutNoticedAt);
    // A notice 20 seconds old leaves 40 seconds to wait.
    if (elapsed >= 0 && elapsed < logoutCancelledAfter)
        return logoutCancelledAfter - elapsed;
    return 0;
}

bool holdsTavrasDelay(std::optional<DockProcess> const& dock, std::optional<platform::Date> hiddenAt)
{
    if (!dock)
        return false;
    // Without a hiding date any running Dock counts as holding the delay.
    return dock->started >= hiddenAt.value_or(platform::Date::distantPast());
}

std::optional<DockCommand> autohidePutBack(std::optional<bool> person, std::optional<bool> current)
{
    if (!person) {
        if (current)
            return DockCommands::defaults("delete", "autohide");
        return std::nullopt;
    }
    if (!current || *current != *person)
        return DockCommands::defaults("write", "autohide", { "-bool", *person ? "true" : "false" });
    return std::nullopt;
}

DebtStep debtStep(DockProcess const& owed, std::optional<DockProcess> const& now, std::optional<int> minimisedWindows)
{
    // A Dock that is gone or no longer the same process has already dropped the old values.
    if (!now || !owed.isSame(now))
        return DebtStep::paid;
    // An unknown number of minimised windows does not equal 0, so it waits too.
    return minimisedWindows == 0 ? DebtStep::restart : DebtStep::wait;
}

std::optional<Record> owing(Record const& record, std::optional<bool> restarted, std::optional<DockProcess> const& running, bool holdsDelay, bool sizeLeft)
{
    bool need = holdsDelay || sizeLeft;
    // A restart known to have worked cancels the need; an absent outcome leaves it as it was.
    if (restarted)
        need = need && !*restarted;
    if (!need || !running)
        return std::nullopt;
    Record debt = record;
    debt.owedRestart = running;
    debt.shrink.reset();
    debt.quietsBounce.reset();
    debt.noBouncing.reset();
    return debt;
}

bool debtDockWaitsLong(std::optional<Record> const& record, std::optional<DockProcess> const& running)
{
    if (!record || !record->owedRestart || !record->owedRestart->isSame(running))
        return false;
    return holdsTavrasDelay(record->owedRestart, record->hiddenAt);
}

bool hiddenDockWaitsLong(std::optional<Record> const& record, std::optional<DockProcess> const& running, Current const& current)
{
    if (!record || record->owedRestart || !record->hiddenAt)
        return false;
    if (current.autohide != true || !current.autohideDelay || *current.autohideDelay < hiddenDelay)
        return false;
    return holdsTavrasDelay(running, record->hiddenAt);
}

}
