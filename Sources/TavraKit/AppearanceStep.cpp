#include "TavraKit/AppearanceStep.hpp"

namespace tavras {

AppearanceStep AppearanceStep::from(std::optional<AppearanceChoice> const& leaving, std::optional<AppearanceChoice> const& entering)
{
    if (!entering)
        return leaving ? restore() : keep();
    // No flash when moving between a look and its own copy that ask the same.
    if (leaving && entering->isSame(*leaving))
        return keep();
    return apply(entering->appearance);
}

std::optional<AppearanceChoice> AppearanceStep::rememberedAfterQuit(std::optional<AppearanceChoice> const& active, bool puttingBack)
{
    if (puttingBack)
        return std::nullopt;
    return active;
}

}
