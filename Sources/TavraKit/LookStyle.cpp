#include "TavraKit/LookStyle.hpp"

#include "TavraKit/Look.hpp"

namespace tavras {

std::string_view title(LookStyle style)
{
    switch (style) {
    case LookStyle::photo: return "4K Photo";
    case LookStyle::pixel: return "Pixel Art";
    case LookStyle::live: return "Live";
    case LookStyle::mine: return "Your Own";
    }
    return {};
}

bool includes(LookStyle style, Look const& look, std::optional<PixelArtScene> const& scene)
{
    // A look of no single style shows under every filter; moving looks of
    // any style also show under Live.
    auto const own = look.style();
    if (!own || *own == style)
        return true;
    return style == LookStyle::live && look.isLive(scene);
}

}
