#pragma once

#include <string>
#include <string_view>
#include <vector>

// The cities offered for world clocks, and the name shown for a stored zone.
namespace tavras::WorldCities {

struct City {
    std::string name;
    std::string zone;

    bool operator==(City const&) const = default;
};

// West to east.
std::vector<City> const& all();
// The city's name for a zone of the list, otherwise the zone's last part
// with spaces for underscores.
std::string name(std::string_view zone);

}
