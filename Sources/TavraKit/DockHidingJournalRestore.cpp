/*
 * Puts the person's Dock values back from the journal and tracks a restart that is still owed.
 * restore writes the settings, applies them live where it can, and either removes the journal or
 * rewrites it with the Dock process that must still restart. Later calls find that debt and go
 * through settle, which restarts, waits or closes it. Each method reads the journal anew and
 * leaves it alone when ownedBy names another pid. putSettingsBackAtOnce and showOwedDockLive are
 * short ways for when the full protocol is not run, and neither changes the journal.
 */
#include "TavraKit/DockHidingJournal.hpp"

#include "Platform/Preferences.hpp"
#include "Platform/SystemLog.hpp"

#include <algorithm>

namespace tavras {

namespace {

DockCommand removeAutoHide() { return DockCommands::defaults("delete", "autohide"); }
DockCommand autoHideOff() { return DockCommands::defaults("write", "autohide", { "-bool", "false" }); }

std::string autoHideScript(bool on)
{
    return DockHiding::liveSettingScript("autohide", on ? "true" : "false");
}

// Without ownedBy the caller accepts a journal of whatever owner.
bool ownedElsewhere(DockHiding::Record const& record, std::optional<std::int32_t> ownedBy)
{
    return ownedBy && *ownedBy != record.pid;
}

}

void DockHidingJournal::removeIfStill(DockHiding::Record const& record) const
{
    // The whole record is compared, so a journal that another writer has claimed or changed in the
    // meantime stays.
    if (read() == record)
        remove();
}

std::optional<bool> DockHidingJournal::restore(std::optional<std::int32_t> ownedBy, bool mayRestart, bool dockShown, System const& system) const
{
    auto const found = read();
    if (!found || ownedElsewhere(*found, ownedBy))
        return std::nullopt;
    auto const& record = *found;
    if (!system.settingsReadable()) {
        platform::SystemLog::write("Tavras: the Dock's settings can't be read (the session is ending); the journal stays for the next login");
        return std::nullopt;
    }
    // This comes before the branch for owed restarts, so bouncing is put back even while a debt is
    // open.
    if (auto command = DockHiding::bounceBack(record, system.current()))
        system.execute(*command);
    // settle answers whether a restart is still owed, the reverse of what restore reports.
    if (record.owedRestart)
        return !settle(ownedBy, mayRestart, system);

    // The script runs before the sizes are read again below, so what it has put back no longer
    // counts as left over and does not force a restart by itself.
    if (mayRestart && record.shrink) {
        if (auto script = DockShrink::restoreScript(*record.shrink, system.shrinkNow()))
            system.script(*script);
    }
    std::optional<DockShrink::Current> shrinkLeft;
    bool sizeLeft = false;
    if (record.shrink) {
        shrinkLeft = system.shrinkNow();
        sizeLeft = !DockShrink::restoreCommands(*record.shrink, *shrinkLeft).empty();
    }
    auto const running = system.runningDock();
    bool holdsDelay = false;
    // With no Dock found the delay counts as held, because nothing shows that it is gone. A record
    // held by the pointer skips this test.
    if (record.heldByPointer != true)
        holdsDelay = !running || DockHiding::holdsTavrasDelay(running, record.hiddenAt);

    auto plan = DockHiding::restoreCommands(record, system.current(), shrinkLeft, holdsDelay);
    bool const needsRestart = sizeLeft || holdsDelay;
    // The writes stay in the plan and only the restart goes. With a size left over and mayRestart
    // false, run then reports no restart, and the debt is journalled below.
    if (!(mayRestart && needsRestart))
        std::erase_if(plan, [](DockCommand const& command) { return DockCommands::isRestart(command); });
    // A refused restart only re-reads the Dock's preferences, so they are
    // synchronised; nothing is applied live there.
    auto restarted = DockHiding::run(plan, system.execute, system.restart, [&] { return system.current().autohide == true; }, [](bool) { });

    auto const person = record.autohide;
    bool const heldByPointer = record.heldByPointer == true;
    // A Dock that holds the delay is left to its restart. Otherwise the live step follows a plan
    // that had commands, or runs with an empty plan when the pointer held the Dock and the person
    // does not want it hidden.
    bool const live = !holdsDelay && ((!plan.empty() && (mayRestart || heldByPointer)) || (plan.empty() && heldByPointer && person != true));
    if (live) {
        bool const ran = system.script(autoHideScript(person == true));
        // The person had no value of their own, so the key is deleted again after the script has
        // set it to false.
        if (ran && !person)
            system.execute(removeAutoHide());
        // The script may fail or have no effect, so the Dock itself is asked. An unknown answer
        // after a successful script does not count as hidden, as pressing the shortcut then could
        // do harm.
        if (heldByPointer && !dockShown && person != true && (!ran || system.liveAutoHide() == true)) {
            platform::SystemLog::write("Tavras: the Dock still hides itself; its hiding shortcut shows it");
            if (system.pressHidingShortcut()) {
                if (!person)
                    system.execute(removeAutoHide());
            } else if (mayRestart) {
                auto const dock = system.runningDock();
                if (dock && system.oweRestartWhenNobodyWatches(*dock)) {
                    platform::SystemLog::write("Tavras: the Dock restarts to show itself when nobody watches");
                } else if (DockRestart::didRestart(system.restartAnyway())) {
                    restarted = true;
                }
            }
        }
    }

    // The preferences are read afresh here, and the journal must outlive a put-back that did not
    // take, since it holds the person's values.
    if (DockHiding::putBackDidNotTake(record, system.current())) {
        platform::SystemLog::write("Tavras: the Dock's settings didn't go back; the journal keeps them for the next try");
        return false;
    }
    bool const owe = needsRestart && restarted != true;
    // Without a running Dock there is no process to owe a restart, so the journal can go.
    if (owe && running) {
        // The debt names the exact process seen before the plan ran. The settings themselves are
        // back by now, so the shrink and bounce parts are dropped.
        auto debt = record;
        debt.owedRestart = running;
        debt.shrink.reset();
        debt.quietsBounce.reset();
        debt.noBouncing.reset();
        if (mayRestart && holdsDelay && !dockShown) {
            // Ways to show the Dock are tried from the mildest on: the script, the shortcut, then
            // a restart despite minimised windows.
            if (!system.script(autoHideScript(false)) && !system.pressHidingShortcut()) {
                if (DockRestart::didRestart(system.restartAnyway())) {
                    removeIfStill(record);
                    return true;
                }
                platform::SystemLog::write("Tavras: the Dock keeps Tavras' reveal delay until it restarts; nothing could show it meanwhile");
            }
        }
        // Scripts and key presses above take time, so the debt is written only over the record
        // this call started from.
        if (read() == record) {
            try {
                write(debt);
            } catch (std::exception const& error) {
                platform::SystemLog::write(std::string("Tavras: couldn't journal the Dock restart still owed: ") + error.what());
            }
        }
        return false;
    }
    removeIfStill(record);
    return restarted;
}

bool DockHidingJournal::settle(std::optional<std::int32_t> ownedBy, bool mayRestart, System const& system) const
{
    auto const found = read();
    if (!found || ownedElsewhere(*found, ownedBy) || !found->owedRestart)
        return false;
    auto const& record = *found;
    auto const& owed = *record.owedRestart;
    // Unreadable settings cannot prove the debt paid, so it stays open.
    if (!system.settingsReadable())
        return true;
    auto const putBack = DockHiding::autohidePutBack(record.autohide, system.current().autohide);
    // Without leave to restart the count stays unknown, and the windows are not listed at all.
    auto const minimised = mayRestart ? system.minimisedWindows() : std::nullopt;
    switch (DockHiding::debtStep(owed, system.dock(owed.pid), minimised)) {
    case DockHiding::DebtStep::restart: {
        // The person's auto-hide value must be in the preferences before the new Dock starts and
        // reads them.
        if (putBack)
            system.execute(*putBack);
        system.beforeOwedRestart();
        auto const outcome = system.restart();
        // A Dock that is not running holds no old values, so the debt ends here too.
        if (DockRestart::didRestart(outcome) || outcome == DockRestart::Outcome::notRunning) {
            removeIfStill(record);
            return false;
        }
        // The old Dock is still there, so auto-hide goes back to off while the debt stands.
        if (putBack)
            system.execute(autoHideOff());
        return true;
    }
    case DockHiding::DebtStep::wait:
        if (mayRestart) {
            // Waiting is fine while the Dock shows; with auto-hide on, the restart goes ahead
            // despite minimised windows.
            if (system.current().autohide == true) {
                system.beforeOwedRestart();
                if (DockRestart::didRestart(system.restartAnyway())) {
                    removeIfStill(record);
                    return false;
                }
            }
            return true;
        }
        if (putBack)
            system.execute(*putBack);
        return true;
    case DockHiding::DebtStep::paid:
        break;
    }
    if (DockHiding::putBackDidNotTake(record, system.current())) {
        auto cleared = record;
        // The debt has to be cleared first: restore sends a record with an owed restart straight
        // back to settle, and the two would call each other without end.
        cleared.owedRestart.reset();
        try {
            write(cleared);
        } catch (std::exception const&) {
            return false;
        }
        restore(ownedBy, mayRestart, false, system);
        auto const after = read();
        // Still owed only if that restore journalled a new debt under the same owner.
        return after && after->pid == record.pid && after->owedRestart;
    }
    // Auto-hide the person wants on is applied live by the script; the plain preference write is
    // the fallback.
    if (mayRestart && record.autohide == true && putBack) {
        if (!system.script(autoHideScript(true)))
            system.execute(*putBack);
    } else if (putBack) {
        system.execute(*putBack);
    }
    removeIfStill(record);
    return false;
}

void DockHidingJournal::putSettingsBackAtOnce(std::optional<std::int32_t> ownedBy) const
{
    auto const found = read();
    if (!found || ownedElsewhere(*found, ownedBy) || !DockHiding::settingsReadable())
        return;
    auto const& record = *found;
    auto const current = DockHiding::readCurrent();
    platform::Preferences preferences;
    auto const domain = DockHiding::domain;
    auto number = [](std::optional<double> value) { return value ? std::optional<platform::PropertyList>(*value) : std::nullopt; };
    // Each value is replaced only while it still matches what hiding sets, so a delay the person
    // has changed since, say to 0.5, is kept.
    if (current.autohide == true && record.autohide != true)
        preferences.setValue("autohide", record.autohide ? std::optional<platform::PropertyList>(false) : std::nullopt, domain);
    if (current.autohideDelay == DockHiding::hiddenDelay)
        preferences.setValue("autohide-delay", number(record.autohideDelay), domain);
    if (current.autohideTimeModifier == DockHiding::stretchedSlide)
        preferences.setValue("autohide-time-modifier", number(record.autohideTimeModifier), domain);
    preferences.synchronize(domain);
}

bool DockHidingJournal::showOwedDockLive(std::optional<std::int32_t> ownedBy, System const& system) const
{
    auto const found = read();
    if (!found || ownedElsewhere(*found, ownedBy) || !found->owedRestart)
        return true;
    auto const& owed = *found->owedRestart;
    // A Dock with another identity has already restarted, and one the person wants hidden needs no
    // showing; both count as done.
    if (owed.isSame(system.dock(owed.pid)) && found->autohide != true) {
        if (system.script(autoHideScript(false)))
            return true;
        return system.pressHidingShortcut();
    }
    return true;
}

}
