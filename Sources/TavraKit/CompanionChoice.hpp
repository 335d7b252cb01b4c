#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/CompanionMovement.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tavras {

// The chosen desktop companion: which built-in pet, its name and how it moves.
struct CompanionChoice {
    static constexpr std::size_t maxNameLength = 40;

    std::string builtInID;
    std::string name;
    CompanionMovement movement {};

    static CompanionChoice builtIn(std::string id, std::string name, CompanionMovement movement);

    // Withdrawn companions with the name each had by default.
    static std::map<std::string, std::string, std::less<>> const& removedCompanions();

    // Without `petIDs` the id is not checked.
    std::optional<std::string> problem(std::optional<std::set<std::string>> const& petIDs) const;
    CompanionChoice replacingRemovedCompanion() const;

    // Named apart from the fields: the labels of the picker's questions.
    static std::string nameTyped(std::string_view typed, std::string const& current);
    static std::string namePicking(std::string_view picking, std::string const& speciesName, std::optional<CompanionChoice> const& over);
    static CompanionMovement movementPicking(std::string_view picking, std::optional<CompanionMovement> const& own, std::optional<CompanionChoice> const& over,
        std::optional<CompanionMovement> const& currentOwn);

    static CompanionChoice decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(CompanionChoice const&) const = default;
};

}
