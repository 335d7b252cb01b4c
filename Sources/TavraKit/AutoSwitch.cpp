/*
 * Reads, writes and adjusts the settings for switching looks. Decoding goes key by key, so an
 * unreadable value costs only its own default, and the four start times also pass through
 * readStart, which keeps them within a day. encode writes the same keys that decode reads, so a
 * key changed in one must change in the other.
 */
#include "TavraKit/AutoSwitch.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tavras {

namespace {

// Kept in upper case because the lookup compares them with an upper-cased code.
constexpr std::array<std::string_view, 25> southernRegionCodes {
    "AU", "NZ", "AR", "CL", "UY", "PY", "BO", "PE", "BR", "ZA", "NA", "BW", "LS",
    "SZ", "MZ", "MG", "ZW", "ZM", "MW", "AO", "TZ", "ID", "TL", "PG", "FJ"
};

int readStart(platform::Decoder const& d, std::string_view key, int fallback)
{
    // Read as 64 bits and clamped before narrowing, so a huge number cannot wrap in the cast: 5000
    // becomes 1439 and -5 becomes 0.
    auto const value = d.tolerant<std::int64_t>(key).value_or(fallback);
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, AutoSwitch::lastMinuteOfDay));
}

}

AutoSwitch AutoSwitch::forgettingLook(std::string_view lookID) const
{
    auto result = *this;
    // The pointers aim into the copy, so this object stays unchanged. A look used in several slots
    // leaves each of them, while the mode and start times stay.
    for (auto* slot : { &result.morningLookID, &result.dayLookID, &result.eveningLookID, &result.nightLookID,
             &result.springLookID, &result.summerLookID, &result.autumnLookID, &result.winterLookID }) {
        if (*slot == lookID)
            slot->reset();
    }
    return result;
}

AutoSwitch::Hemisphere AutoSwitch::resolveHemisphere(std::optional<WeatherPlace> const& place, std::optional<std::string> const& regionCode)
{
    // Latitude 0 counts as north. A place settles the matter even when the region code would say
    // otherwise.
    if (place)
        return place->latitude < 0 ? Hemisphere::south : Hemisphere::north;
    if (regionCode) {
        auto const code = platform::uppercased(*regionCode);
        return std::ranges::find(southernRegionCodes, code) != southernRegionCodes.end() ? Hemisphere::south : Hemisphere::north;
    }
    return Hemisphere::north;
}

AutoSwitch AutoSwitch::decode(platform::Decoder const& d)
{
    // The one strict check; the reads after it fall back to defaults instead of failing.
    d.requireObject();
    AutoSwitch result;
    result.mode = d.tolerant<Mode>("mode").value_or(Mode::off);
    result.morningLookID = d.tolerant<std::string>("morningLookID");
    result.dayLookID = d.tolerant<std::string>("dayLookID");
    result.eveningLookID = d.tolerant<std::string>("eveningLookID");
    result.nightLookID = d.tolerant<std::string>("nightLookID");
    result.morningStart = readStart(d, "morningStart", defaultMorningStart);
    result.dayStart = readStart(d, "dayStart", defaultDayStart);
    result.eveningStart = readStart(d, "eveningStart", defaultEveningStart);
    result.nightStart = readStart(d, "nightStart", defaultNightStart);
    result.springLookID = d.tolerant<std::string>("springLookID");
    result.summerLookID = d.tolerant<std::string>("summerLookID");
    result.autumnLookID = d.tolerant<std::string>("autumnLookID");
    result.winterLookID = d.tolerant<std::string>("winterLookID");
    return result;
}

void AutoSwitch::encode(platform::Encoder& e) const
{
    // Empty look slots are left out, and decode reads a missing key back as an empty slot.
    e.set("mode", mode);
    e.setIfPresent("morningLookID", morningLookID);
    e.setIfPresent("dayLookID", dayLookID);
    e.setIfPresent("eveningLookID", eveningLookID);
    e.setIfPresent("nightLookID", nightLookID);
    e.set("morningStart", morningStart);
    e.set("dayStart", dayStart);
    e.set("eveningStart", eveningStart);
    e.set("nightStart", nightStart);
    e.setIfPresent("springLookID", springLookID);
    e.setIfPresent("summerLookID", summerLookID);
    e.setIfPresent("autumnLookID", autumnLookID);
    e.setIfPresent("winterLookID", winterLookID);
}

}
