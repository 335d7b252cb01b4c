/*
 * Finds the home style picked for a companion, with `automatic` standing for no pick, and reads
 * stored settings leniently, dropping styles it doesn't know.
 */
#include "TavraKit/PetHome.hpp"

#include "Platform/Json.hpp"

namespace tavras {

std::string PetHome::key(CompanionChoice const& choice)
{
    return "builtin:" + choice.builtInID;
}

HomeStyle PetHome::style(CompanionChoice const& choice) const
{
    auto found = styles.find(key(choice));
    return found == styles.end() ? HomeStyle::automatic : found->second;
}

HomeStyle PetHome::resolvedStyle(CompanionChoice const& choice) const
{
    return HomeStyles::resolved(style(choice), choice.builtInID);
}

PetHome PetHome::decode(platform::Decoder const& d)
{
    PetHome home;
    // Just the exact text "none" hides the home; a missing or unknown place keeps `desktop`.
    if (d.tolerant<std::string>("place") == "none")
        home.place = Place::none;
    // One entry that is not text spoils the whole map, as a whole-map read would.
    auto const stored = d.tolerant<std::map<std::string, std::string>>("styles").value_or(std::map<std::string, std::string> {});
    std::size_t taken = 0;
    for (auto const& [key, text] : stored) {
        // Entries with an unknown style use up the limit too, and the map's key order decides
        // which ones come first.
        if (taken++ == maximumStyles)
            break;
        if (auto style = platform::fromRawValue<HomeStyle>(text))
            home.styles.emplace(key, *style);
    }
    return home;
}

void PetHome::encode(platform::Encoder& e) const
{
    e.set("place", place);
    e.set("styles", styles);
}

}
