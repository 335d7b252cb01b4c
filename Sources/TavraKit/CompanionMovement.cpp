/*
 * Reads and writes a companion's pace and resting spot, accepting two forms of the spot but
 * writing just one.
 */
#include "TavraKit/CompanionMovement.hpp"

#include "Platform/Json.hpp"

namespace tavras {

CompanionMovement const CompanionMovement::standard {};

CompanionMovement CompanionMovement::decode(platform::Decoder const& d)
{
    d.requireObject();
    CompanionMovement result { d.optional<double>("speed").value_or(1.0) };
    // A "spot" wins over the path and anchors, which are then not looked at.
    if (auto spot = d.optional<CompanionSpot>("spot")) {
        result.spot = std::move(spot);
        return result;
    }
    // The anchors count only for a stationary path with both coordinates; otherwise the result
    // keeps its speed and has no spot.
    if (d.optional<std::string>("path") != "stationary")
        return result;
    auto const x = d.optional<double>("anchorX");
    if (!x)
        return result;
    auto const y = d.optional<double>("anchorY");
    if (!y)
        return result;
    result.spot = CompanionSpot { d.optional<std::string>("display"), *x, *y };
    return result;
}

void CompanionMovement::encode(platform::Encoder& e) const
{
    e.set("speed", speed);
    e.setIfPresent("spot", spot);
}

}
