/*
 * Lists the offered cities with their time zones and names a zone for display. A listed zone gets
 * its city's name, and others get one derived from the last part of their identifier.
 */
#include "TavraKit/Widgets/WorldCities.hpp"

#include <algorithm>

namespace tavras::WorldCities {

std::vector<City> const& all()
{
    // Built once at the first call, so the returned reference stays valid.
    static std::vector<City> const cities {
        { "Honolulu", "Pacific/Honolulu" },
        { "Anchorage", "America/Anchorage" },
        { "Los Angeles", "America/Los_Angeles" },
        { "Denver", "America/Denver" },
        { "Chicago", "America/Chicago" },
        { "Mexico City", "America/Mexico_City" },
        { "New York", "America/New_York" },
        { "Toronto", "America/Toronto" },
        { "S\u00E3o Paulo", "America/Sao_Paulo" },
        { "Buenos Aires", "America/Argentina/Buenos_Aires" },
        { "Reykjav\u00EDk", "Atlantic/Reykjavik" },
        { "London", "Europe/London" },
        { "Lisbon", "Europe/Lisbon" },
        { "Paris", "Europe/Paris" },
        { "Berlin", "Europe/Berlin" },
        { "Belgrade", "Europe/Belgrade" },
        { "Rome", "Europe/Rome" },
        { "Athens", "Europe/Athens" },
        { "Istanbul", "Europe/Istanbul" },
        { "Moscow", "Europe/Moscow" },
        { "Cairo", "Africa/Cairo" },
        { "Lagos", "Africa/Lagos" },
        { "Johannesburg", "Africa/Johannesburg" },
        { "Dubai", "Asia/Dubai" },
        { "Mumbai", "Asia/Kolkata" },
        { "Bangkok", "Asia/Bangkok" },
        { "Singapore", "Asia/Singapore" },
        { "Hong Kong", "Asia/Hong_Kong" },
        { "Shanghai", "Asia/Shanghai" },
        { "Seoul", "Asia/Seoul" },
        { "Tokyo", "Asia/Tokyo" },
        { "Sydney", "Australia/Sydney" },
        { "Auckland", "Pacific/Auckland" },
    };
    return cities;
}

std::string name(std::string_view zone)
{
    // The list goes first because some names cannot be derived: "Asia/Kolkata" is Mumbai here, and
    // "Sao_Paulo" lacks its accent.
    for (auto const& city : all()) {
        if (city.zone == zone)
            return city.name;
    }
    // Drops trailing slashes, which would leave an empty last part. For an empty zone or one of
    // slashes alone the search finds nothing, and adding 1 wraps to 0, giving an empty text.
    auto const trimmed = zone.substr(0, zone.find_last_not_of('/') + 1);
    // "America/Port_of_Spain" yields "Port of Spain" after the replacement below. Without a slash,
    // as in "UTC", the wrap to 0 keeps the whole text; when trimming left nothing, the zone is
    // used as given.
    std::string last(trimmed.empty() ? zone : trimmed.substr(trimmed.find_last_of('/') + 1));
    std::replace(last.begin(), last.end(), '_', ' ');
    return last;
}

}
