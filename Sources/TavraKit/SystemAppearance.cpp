#include "TavraKit/SystemAppearance.hpp"

#include "Platform/Json.hpp"

namespace tavras {

SystemAppearance SystemAppearance::decode(platform::Decoder const& d)
{
    if (!d.isObject())
        d.typeMismatch("an object");
    auto mode = d.optional<Mode>("mode");
    return { mode, d.optional<AccentColor>("accent") };
}

void SystemAppearance::encode(platform::Encoder& e) const
{
    e.setIfPresent("mode", mode);
    e.setIfPresent("accent", accent);
}

}
