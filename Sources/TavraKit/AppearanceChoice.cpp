/*
 * Builds, compares and stores the appearance tied to a look. A choice comes out of make only when
 * there is a non-empty appearance to impose; decode does not repeat that check itself.
 */
#include "TavraKit/AppearanceChoice.hpp"

#include "Platform/Json.hpp"

namespace tavras {

std::optional<AppearanceChoice> AppearanceChoice::make(std::string lookID, std::optional<std::string> basedOn, std::optional<SystemAppearance> const& appearance)
{
    if (!appearance || appearance->isEmpty())
        return std::nullopt;
    return AppearanceChoice { std::move(lookID), std::move(basedOn), *appearance };
}

bool AppearanceChoice::isSame(AppearanceChoice const& other) const
{
    if (appearance != other.appearance)
        return false;
    // Two copies of one original do not match: with ids B and C both based on A, none of the three
    // comparisons holds.
    return lookID == other.lookID || basedOn == other.lookID || other.basedOn == lookID;
}

AppearanceChoice AppearanceChoice::decode(platform::Decoder const& d)
{
    auto lookID = d.required<std::string>("lookID");
    auto basedOn = d.optional<std::string>("basedOn");
    return { std::move(lookID), std::move(basedOn), d.required<SystemAppearance>("appearance") };
}

void AppearanceChoice::encode(platform::Encoder& e) const
{
    e.set("lookID", lookID);
    e.setIfPresent("basedOn", basedOn);
    e.set("appearance", appearance);
}

}
