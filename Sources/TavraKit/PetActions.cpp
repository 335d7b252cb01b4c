/*
 * Builds a companion's play menu by looking its id up in two tables: the pairing gives the toys,
 * and the table here adds the tricks.
 */
#include "TavraKit/PetActions.hpp"

#include "TavraKit/CompanionPairing.hpp"

namespace tavras::PetActions {

std::map<std::string, std::vector<PlayOption>, std::less<>> const& tricks()
{
    static std::map<std::string, std::vector<PlayOption>, std::less<>> const table {
        { "scout", { { PlayKind::roll, std::nullopt, "Roll Over" } } },
        { "bean", { { PlayKind::roll, std::nullopt, "Roll Over" } } },
        { "cotton", { { PlayKind::dance, std::nullopt, "Happy Hops" } } },
        { "fern", { { PlayKind::dance, std::nullopt, "Happy Hops" } } },
        { "pebble", { { PlayKind::slide, std::nullopt, "Belly Slide" } } },
        { "puddle", { { PlayKind::dance, std::nullopt, "Waddle Dance" } } },
    };
    return table;
}

std::vector<PlayOption> options(std::optional<std::string> const& companionID)
{
    auto const& pairings = CompanionPairing::byCompanionID();
    // A missing id becomes the end iterator, so the one test below covers both no id and an
    // unpaired one. Past that test `companionID` surely holds a value, which makes the dereference
    // further down valid.
    auto const pairing = companionID ? pairings.find(*companionID) : pairings.end();
    if (pairing == pairings.end())
        return { play(ToyKind::tennisBall), { PlayKind::dance, std::nullopt, "Dance" } };
    std::vector<PlayOption> menu;
    for (ToyKind toy : pairing->second.toys)
        menu.push_back(play(toy));
    // An id without a row in the table adds nothing, so its menu holds toys alone.
    if (auto own = tricks().find(*companionID); own != tricks().end())
        menu.insert(menu.end(), own->second.begin(), own->second.end());
    return menu;
}

}
