/*
 * Converts the appearance to and from a JSON object in which either half may be absent, so an open
 * half is left out on writing.
 */
#include "TavraKit/SystemAppearance.hpp"

#include "Platform/Json.hpp"

namespace tavras {

SystemAppearance SystemAppearance::decode(platform::Decoder const& d)
{
    d.requireObject();
    auto mode = d.optional<Mode>("mode");
    return { mode, d.optional<AccentColor>("accent") };
}

void SystemAppearance::encode(platform::Encoder& e) const
{
    e.setIfPresent("mode", mode);
    e.setIfPresent("accent", accent);
}

}
