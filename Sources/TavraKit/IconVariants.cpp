/*
 * Chooses an app's light or dark icon as starting point, comparing rendered bytes to discount
 * near-identical dark ones.
 */
#include "TavraKit/IconVariants.hpp"

namespace tavras::IconVariants {

bool differ(Rendering a, Rendering b)
{
    if (a.empty() || a.size() != b.size())
        return true;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
    // Truncated mean difference per byte: 7.9 counts as alike. Empty input has already returned.
    return sum / a.size() >= 8;
}

IconAppearance variant(IconAppearance appearance, std::optional<Rendering> light, std::optional<Rendering> dark, bool hasAssetCatalog)
{
    if (appearance != IconAppearance::dark || !hasAssetCatalog || !dark)
        return IconAppearance::light;
    if (!light || differ(*light, *dark))
        return IconAppearance::dark;
    return IconAppearance::light;
}

}
