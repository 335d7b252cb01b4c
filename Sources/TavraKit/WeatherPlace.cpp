/*
 * Checks a weather place and carries it to and from its stored form. encode() and decode() use the
 * same three keys, so they have to change together; decode() applies no range checks, which are
 * left to isValid().
 */
#include "TavraKit/WeatherPlace.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <cmath>

namespace tavras {

bool WeatherPlace::isValid() const
{
    // Counts characters, not bytes, so accented names aren't cut short of the limit. A name of
    // exactly 120 and coordinates at the poles or at 180 degrees still pass.
    auto const length = platform::characterCount(name);
    // A NaN fails the comparisons, so it is never valid.
    return length >= 1 && length <= maxNameLength && std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
}

WeatherPlace WeatherPlace::decode(platform::Decoder const& d)
{
    auto name = d.required<std::string>("name");
    auto const latitude = d.required<double>("latitude");
    return { std::move(name), latitude, d.required<double>("longitude") };
}

void WeatherPlace::encode(platform::Encoder& e) const
{
    e.set("name", name);
    e.set("latitude", latitude);
    e.set("longitude", longitude);
}

}
