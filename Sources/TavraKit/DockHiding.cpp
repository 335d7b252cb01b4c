/*
 * Plans the preference changes that hide the Dock and put it back, as lists of commands computed
 * from the live values (Current) and the saved ones (Record). Nothing is run here. The product's
 * values are recognised by being exactly those it writes, so a value the person has changed since
 * is left alone. adopting folds the person's live values into a record, hideCommands and
 * holdCommands plan from it, restoreCommands undoes the hiding, and putBackDidNotTake checks the
 * result by planning again.
 */
#include "TavraKit/DockHiding.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/DockRestart.hpp"

namespace tavras::DockHiding {

namespace {

// The product's values are whole numbers with an exact floating-point form, so plain equality can
// tell them apart: 1000 is the product's, 999 the person's.
bool isExactly(std::optional<double> value, double product)
{
    return value && *value == product;
}

template<class T>
std::optional<T> field(std::optional<Record> const& record, std::optional<T> Record::*member)
{
    return record ? (*record).*member : std::nullopt;
}

}

bool Current::isHidden() const
{
    // Any delay of 1000 or more hides the Dock, though only exactly 1000 counts as the product's:
    // 1500 is hidden and still the person's.
    return autohide == true && autohideDelay && *autohideDelay >= hiddenDelay;
}

bool Current::isHidden(bool heldByPointer) const
{
    return heldByPointer ? autohide == true : isHidden();
}

Current Current::personal() const
{
    Current result = *this;
    // Hiding writes autohide and the delay as a pair, so the delay marks both as the product's.
    // With another delay, autohide is kept as the person's.
    if (isExactly(autohideDelay, hiddenDelay)) {
        result.autohide.reset();
        result.autohideDelay.reset();
    }
    if (isExactly(autohideTimeModifier, stretchedSlide))
        result.autohideTimeModifier.reset();
    result.noBouncing.reset();
    return result;
}

Current Record::person() const
{
    return { autohide, autohideDelay, autohideTimeModifier, std::nullopt };
}

Record Record::decode(platform::Decoder const& d)
{
    Record record;
    record.autohide = d.optional<bool>("autohide");
    record.autohideDelay = d.optional<double>("autohideDelay");
    record.autohideTimeModifier = d.optional<double>("autohideTimeModifier");
    record.pid = d.required<std::int32_t>("pid");
    record.shrink = d.optional<DockShrink::Person>("shrink");
    record.hiddenAt = d.optional<platform::Date>("hiddenAt");
    record.owedRestart = d.optional<DockProcess>("owedRestart");
    record.quietsBounce = d.optional<bool>("quietsBounce");
    record.noBouncing = d.optional<bool>("noBouncing");
    record.claimedAt = d.optional<platform::Date>("claimedAt");
    record.heldByPointer = d.optional<bool>("heldByPointer");
    return record;
}

void Record::encode(platform::Encoder& e) const
{
    e.setIfPresent("autohide", autohide);
    e.setIfPresent("autohideDelay", autohideDelay);
    e.setIfPresent("autohideTimeModifier", autohideTimeModifier);
    e.set("pid", pid);
    e.setIfPresent("shrink", shrink);
    e.setIfPresent("hiddenAt", hiddenAt);
    e.setIfPresent("owedRestart", owedRestart);
    e.setIfPresent("quietsBounce", quietsBounce);
    e.setIfPresent("noBouncing", noBouncing);
    e.setIfPresent("claimedAt", claimedAt);
    e.setIfPresent("heldByPointer", heldByPointer);
}

std::vector<DockCommand> hideCommands(Current const& current, std::optional<Record> const& record, bool dockReadHide)
{
    std::vector<DockCommand> commands;
    // Both keys are written even when only one is wrong, so they always go out as a pair.
    if (current.autohide != true || !current.autohideDelay || *current.autohideDelay < hiddenDelay) {
        commands.push_back(DockCommands::defaults("write", "autohide", { "-bool", "true" }));
        commands.push_back(DockCommands::defaults("write", "autohide-delay", { "-float", DockCommands::floatText(hiddenDelay) }));
    }
    if (isExactly(current.autohideTimeModifier, stretchedSlide))
        commands.push_back(DockCommands::putBack("autohide-time-modifier", field(record, &Record::autohideTimeModifier)));
    // An empty plan is right only if the Dock has already read the hiding values. Otherwise the
    // restart goes last, so that the Dock starts on what was just written.
    if (dockReadHide && commands.empty())
        return {};
    commands.push_back(DockCommands::restart());
    return commands;
}

// Puts back the delay and the slide but leaves autohide alone, and adds no restart.
std::vector<DockCommand> holdCommands(Current const& current, std::optional<Record> const& record)
{
    std::vector<DockCommand> commands;
    if (isExactly(current.autohideDelay, hiddenDelay))
        commands.push_back(DockCommands::putBack("autohide-delay", field(record, &Record::autohideDelay)));
    if (isExactly(current.autohideTimeModifier, stretchedSlide))
        commands.push_back(DockCommands::putBack("autohide-time-modifier", field(record, &Record::autohideTimeModifier)));
    return commands;
}

std::vector<DockCommand> restoreCommands(Record const& record, Current const& current, std::optional<DockShrink::Current> const& shrinkNow, bool dockHoldsDelay)
{
    std::vector<DockCommand> commands;
    if (record.shrink && shrinkNow)
        commands = DockShrink::restoreCommands(*record.shrink, *shrinkNow);
    // Only a live autohide of true can need undoing. If it is already off or absent nothing is
    // written, and a recorded true is left standing.
    if (current.autohide == true) {
        if (!record.autohide)
            commands.push_back(DockCommands::defaults("delete", "autohide"));
        else if (!*record.autohide)
            commands.push_back(DockCommands::defaults("write", "autohide", { "-bool", "false" }));
    }
    if (isExactly(current.autohideDelay, hiddenDelay))
        commands.push_back(DockCommands::putBack("autohide-delay", record.autohideDelay));
    if (isExactly(current.autohideTimeModifier, stretchedSlide))
        commands.push_back(DockCommands::putBack("autohide-time-modifier", record.autohideTimeModifier));
    // A Dock still holding the long delay needs its restart even when no preference is left to
    // write.
    if (commands.empty() && !dockHoldsDelay)
        return {};
    commands.push_back(DockCommands::restart());
    return commands;
}

bool putBackDidNotTake(Record const& record, Current const& current)
{
    // Once the delay is no longer the product's, a live autohide of true may be the person's own
    // choice, so it is made to match the record and does not count as a failure.
    Current seen = current;
    if (!isExactly(current.autohideDelay, hiddenDelay))
        seen.autohide = record.autohide;
    for (auto const& command : restoreCommands(record, seen, std::nullopt, false)) {
        if (!DockCommands::isRestart(command))
            return true;
    }
    return false;
}

std::optional<std::pair<Record, std::vector<DockCommand>>> quieting(bool quiet, Record const& record, Current const& current)
{
    if (quiet) {
        if (current.noBouncing == true)
            return std::nullopt;
        Record changed = record;
        // The person's value is saved only the first time. Saving again while quietsBounce is set
        // would replace it with a later one.
        if (record.quietsBounce != true) {
            changed.quietsBounce = true;
            changed.noBouncing = current.noBouncing;
        }
        std::vector<DockCommand> commands { DockCommands::defaults("write", "no-bouncing", { "-bool", "true" }) };
        return std::pair { changed, commands };
    }
    if (record.quietsBounce != true)
        return std::nullopt;
    std::vector<DockCommand> commands;
    if (auto command = bounceBack(record, current))
        commands.push_back(std::move(*command));
    // The marks are cleared even when no command is needed, so a later quieting saves the person's
    // value afresh.
    Record changed = record;
    changed.quietsBounce.reset();
    changed.noBouncing.reset();
    return std::pair { changed, commands };
}

// Acts only while the live value is still true and the record says the product set it. An absent
// saved value deletes the key; a saved false is written back.
std::optional<DockCommand> bounceBack(Record const& record, Current const& current)
{
    if (current.noBouncing != true || record.quietsBounce != true)
        return std::nullopt;
    if (!record.noBouncing)
        return DockCommands::defaults("delete", "no-bouncing");
    if (!*record.noBouncing)
        return DockCommands::defaults("write", "no-bouncing", { "-bool", "false" });
    return std::nullopt;
}

bool mayRestoreLeftover(std::optional<Record> const& record, std::int32_t ownPID, std::optional<platform::Date> ownLaunch, RestoreGate const& gate, std::function<bool(std::int32_t)> const& isLiveTavras)
{
    if (!record || !gate.allowsRestore())
        return false;
    // Process numbers are reused, so a record with this process's own number may come from an
    // earlier run; only its date can tell. With another number, the owner must no longer be live.
    if (record->pid == ownPID)
        return isLeftByAnEarlierRun(*record, ownLaunch);
    return !isLiveTavras(record->pid);
}

bool isLeftByAnEarlierRun(Record const& record, std::optional<platform::Date> ownLaunch)
{
    if (!ownLaunch)
        return false;
    // Falls back to the hiding date when no claim date was saved. With neither, or with an unknown
    // launch time, the record is not taken as left over.
    auto stamp = record.claimedAt ? record.claimedAt : record.hiddenAt;
    return stamp && *stamp < *ownLaunch;
}

Record adopting(Current const& current, Record record)
{
    // A live true may come from the hiding, so only false or absent is taken as the person's, and
    // nothing while a restart is owed.
    if (!record.owedRestart && current.autohide != true)
        record.autohide = current.autohide;
    if (!isExactly(current.autohideDelay, hiddenDelay))
        record.autohideDelay = current.autohideDelay;
    if (!isExactly(current.autohideTimeModifier, stretchedSlide))
        record.autohideTimeModifier = current.autohideTimeModifier;
    return record;
}

std::optional<Record> record(std::optional<std::string> const& data)
{
    if (!data)
        return std::nullopt;
    try {
        return platform::decodeJson<Record>(*data);
    } catch (platform::DecodingError const&) {
        // Text that cannot be decoded counts as no record, which lets the journal's read go on to
        // its backup copy.
        return std::nullopt;
    }
}

}
