/*
 * Reads, checks, edits and writes the choice of a companion. The steps are independent of one
 * another: decode() neither calls problem() nor swaps a withdrawn companion, so a caller that
 * needs either must ask for it after reading. When another pet is picked, namePicking() and
 * movementPicking() take the same picked id and previous choice and settle what carries over.
 */
#include "TavraKit/CompanionChoice.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <cmath>

namespace tavras {

namespace {

constexpr std::string_view replacementID = "mochi";
constexpr std::string_view replacementName = "Mochi";

bool within(double value, double lower, double upper)
{
    // A NaN fails both comparisons, so it counts as outside.
    return value >= lower && value <= upper;
}

}

CompanionChoice CompanionChoice::builtIn(std::string id, std::string name, CompanionMovement movement)
{
    return { std::move(id), std::move(name), std::move(movement) };
}

std::map<std::string, std::string, std::less<>> const& CompanionChoice::removedCompanions()
{
    // Built once, on the first call. The keys are the lower-case ids and the values the default
    // names, as in "boo" to "Boo".
    static std::map<std::string, std::string, std::less<>> const table = [] {
        std::map<std::string, std::string, std::less<>> result;
        for (std::string_view name : { "Boo", "Juno", "Patch", "Noodle", "Hazel", "Bandit", "Velvet", "Yuzu", "Cinder", "Clover", "Wobble",
                 "Peanut", "Finn", "Lily", "Honey", "Coral", "Ginger", "Bolt", "Smokey", "Biscuit", "Pip", "Frost", "Maple", "Ember" })
            result.emplace(platform::lowercased(name), std::string(name));
        return result;
    }();
    return table;
}

std::optional<std::string> CompanionChoice::problem(std::optional<std::set<std::string>> const& petIDs) const
{
    // The checks run in order and the first broken rule is the one reported. The name is measured
    // as it stands, without trimming.
    auto const length = platform::characterCount(name);
    if (length < 1 || length > maxNameLength)
        return "companion name must be 1\u2013" + std::to_string(maxNameLength) + " characters";
    if (auto const& spot = movement.spot) {
        if (spot->display && platform::characterCount(*spot->display) > 64)
            return "has an invalid display id";
        // A spot is in fractions of the display's frame, so 0 and 1 are its edges and still valid.
        if (!within(spot->x, 0, 1) || !within(spot->y, 0, 1))
            return "companion spot is off its display";
    }
    if (!within(movement.speed, 0.25, 3.0))
        return "companion speed is out of range";
    if (petIDs && !petIDs->contains(builtInID))
        return "uses an unknown companion";
    return std::nullopt;
}

CompanionChoice CompanionChoice::replacingRemovedCompanion() const
{
    auto const removed = removedCompanions().find(builtInID);
    if (removed == removedCompanions().end())
        return *this;
    // A default name changes with the pet but a chosen one stays: "juno" called "Juno" becomes
    // "Mochi", while "juno" called "Rex" stays "Rex". The movement is kept either way.
    return { std::string(replacementID), name == removed->second ? std::string(replacementName) : name, movement };
}

std::string CompanionChoice::nameTyped(std::string_view typed, std::string const& current)
{
    auto const cleaned = platform::trimmed(typed);
    // Blank input keeps the current name, since problem() would reject an empty one.
    if (cleaned.empty())
        return current;
    return platform::prefixCharacters(cleaned, maxNameLength);
}

std::string CompanionChoice::namePicking(std::string_view picking, std::string const& speciesName, std::optional<CompanionChoice> const& over)
{
    if (over && over->builtInID == picking)
        return over->name;
    return speciesName;
}

CompanionMovement CompanionChoice::movementPicking(std::string_view picking, std::optional<CompanionMovement> const& own,
    std::optional<CompanionChoice> const& over, std::optional<CompanionMovement> const& currentOwn)
{
    // Picking the same pet again changes nothing. For a different pet, its own movement comes
    // first, then the standard one if there was no earlier choice, and last the earlier movement
    // with its spot.
    if (over && over->builtInID == picking)
        return over->movement;
    if (own)
        return *own;
    if (!over)
        return CompanionMovement::standard;
    // A speed that was only the old companion's own pace goes back to normal;
    // one the person set carries over.
    auto result = over->movement;
    double const ownSpeed = currentOwn ? currentOwn->speed : 1.0;
    // If the old pet's own speed was 0.6 and the choice still has 0.6, the new pet gets 1.0; a
    // speed of 1.5 would stay. The small tolerance avoids comparing doubles for exact equality.
    if (std::abs(result.speed - ownSpeed) < 0.001)
        result.speed = 1.0;
    return result;
}

CompanionChoice CompanionChoice::decode(platform::Decoder const& d)
{
    auto movement = d.optional<CompanionMovement>("movement").value_or(CompanionMovement::standard);
    // This must come before the required fields are read, so that a custom entry without an id or
    // name still decodes.
    if (d.optional<std::string>("kind") == "custom")
        return { std::string(replacementID), std::string(replacementName), std::move(movement) };
    return { d.required<std::string>("builtInID"), d.required<std::string>("name"), std::move(movement) };
}

void CompanionChoice::encode(platform::Encoder& e) const
{
    // The kind is fixed, so an entry read as "custom" is written back as the built-in replacement.
    e.set("kind", std::string("builtIn"));
    e.set("builtInID", builtInID);
    e.set("name", name);
    e.set("movement", movement);
}

}
