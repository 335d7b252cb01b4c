/*
 * Decides what becomes of a draft's edits and finds names for the looks that result. Editing a
 * built-in look goes through edit, which makes a copy under a name from copyName and points the
 * draft at it. Names are kept within maxNameLength characters and apart from the existing ones by
 * counting up from 2.
 */
#include "TavraKit/LookSwitch.hpp"

#include "Platform/Text.hpp"

namespace tavras::LookSwitch {

namespace {

constexpr std::string_view copyMark = " (mine)";

// Shortens the base, not the suffix, so the number or mark survives: " (mine)" takes 7, leaving 73
// of 80 characters. The suffix must be plain ASCII, as its bytes are counted as characters, and
// shorter than the limit.
std::string withSuffix(std::string_view base, std::string const& suffix)
{
    return platform::prefixCharacters(base, maxNameLength - suffix.size()) + suffix;
}

std::string unique(std::string const& name, std::set<std::string> const& existing)
{
    if (!existing.contains(name))
        return name;
    for (int n = 2;; ++n) {
        auto candidate = withSuffix(name, " " + std::to_string(n));
        if (!existing.contains(candidate))
            return candidate;
    }
}

// The last " (mine)" or " (mine N)", N in any script's digits, when it ends
// the name or stands before one final line break, as " \(mine( \d+)?\)$"
// finds it. A scan, since a search gives up on a mark of a million digits.
std::string withoutCopyMark(std::string_view name)
{
    constexpr std::string_view numbered = " (mine ";
    auto const body = platform::withoutFinalLineBreak(name);
    auto const open = body.ends_with(')') ? body.rfind(numbered) : std::string_view::npos;
    // Wraps to a meaningless value when `open` is npos, so it is used only after the npos check
    // below.
    auto const digits = open + numbered.size();
    std::size_t begin = 0;
    if (body.ends_with(copyMark))
        begin = body.size() - copyMark.size();
    else if (open != std::string_view::npos && platform::isAllDecimalDigits(body.substr(digits, body.size() - 1 - digits)))
        begin = open;
    else
        return std::string(name);
    // Positions in `body` also hold in `name`, so the final line break that was set aside is put
    // back after the cut.
    return std::string(name.substr(0, begin)) + std::string(name.substr(body.size()));
}

}

Plan plan(bool draftHasChanges, bool draftIsBuiltIn)
{
    if (!draftHasChanges)
        return { PendingEdits::nothing, true };
    return { draftIsBuiltIn ? PendingEdits::saveAsCopy : PendingEdits::saveToOwnLook, true };
}

bool keepSelectsDraft(std::string_view draftSourceID, std::string_view activeLookID)
{
    return draftSourceID == activeLookID;
}

Edit edit(Look const& draft, Look const& source, std::string const& newID, std::set<std::string> const& existingNames)
{
    // An own look is edited in place: no copy, and the draft goes back unchanged.
    if (!source.isBuiltIn())
        return { std::nullopt, draft };
    auto const name = platform::prefixCharacters(copyName(draft.name, source.name, existingNames), maxNameLength);
    auto copy = source.ownCopy(newID, name);
    auto edited = draft;
    // Only these four fields come from the copy; all others keep the draft's edits. They are read
    // before `copy` is moved from.
    edited.id = copy.id;
    edited.name = copy.name;
    edited.collection = copy.collection;
    edited.basedOn = copy.basedOn;
    return { std::move(copy), std::move(edited) };
}

std::string copyName(std::string_view editedName, std::string_view originalName, std::set<std::string> const& existing)
{
    auto const name = platform::trimmed(editedName);
    // A name the person really changed is used without the mark: "Dusk" edited to "Dawn" gives
    // "Dawn", while an unchanged or blank name gives "Dusk (mine)".
    if (!name.empty() && name != originalName)
        return unique(platform::prefixCharacters(name, maxNameLength), existing);
    return copyName(originalName, existing);
}

std::string copyName(std::string_view name, std::set<std::string> const& existing)
{
    // Dropping the old mark first keeps marks from piling up: copying "Dusk (mine)" while that
    // name is taken gives "Dusk (mine 2)".
    auto const base = withoutCopyMark(name);
    auto first = withSuffix(base, std::string(copyMark));
    if (!existing.contains(first))
        return first;
    for (int n = 2;; ++n) {
        auto candidate = withSuffix(base, " (mine " + std::to_string(n) + ")");
        if (!existing.contains(candidate))
            return candidate;
    }
}

std::optional<std::string> renamed(std::string_view typed, std::set<std::string> const& existing)
{
    // Trimmed before the cut, so leading spaces do not use up the length limit.
    auto const name = platform::prefixCharacters(platform::trimmed(typed), maxNameLength);
    if (name.empty())
        return std::nullopt;
    // Any name in `existing` counts as taken, including the look's present name if the caller
    // leaves it in.
    return unique(name, existing);
}

}
