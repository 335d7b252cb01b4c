/*
 * Reads and writes the widget theme; an unreadable accent becomes the default one, and an
 * unreadable clock is left out.
 */
#include "TavraKit/Widgets/WidgetTheme.hpp"

#include "Platform/Json.hpp"

namespace tavras {

WidgetTheme WidgetTheme::decode(platform::Decoder const& d)
{
    d.requireObject();
    return { d.tolerant<RGBAColor>("accent").value_or(defaultAccent), d.tolerant<DesktopClock>("clock") };
}

void WidgetTheme::encode(platform::Encoder& e) const
{
    e.set("accent", accent);
    e.setIfPresent("clock", clock);
}

}
