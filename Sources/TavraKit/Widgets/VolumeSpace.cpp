/*
 * Holds a volume's space figures, turns them into a used share and a text, and picks and orders
 * the volumes to list.
 */
#include "TavraKit/Widgets/VolumeSpace.hpp"

#include "Platform/Text.hpp"
#include "TavraKit/Widgets/WidgetText.hpp"

#include <algorithm>

namespace tavras {

VolumeSpace VolumeSpace::make(std::string name, std::string path, std::uint64_t free, std::uint64_t total)
{
    return { std::move(name), std::move(path), std::min(free, total), total };
}

double VolumeSpace::usedFraction() const
{
    // A free count assigned above the total reads as nothing used.
    if (total == 0 || free >= total)
        return 0;
    // The counts are unsigned, so the check above also keeps this subtraction from wrapping. With
    // 120 free of 500 the result is 0.76.
    return static_cast<double>(total - free) / static_cast<double>(total);
}

std::string VolumeSpace::detail() const
{
    return WidgetText::bytes(static_cast<double>(free)) + " free of " + WidgetText::bytes(static_cast<double>(total));
}

std::vector<VolumeSpace> VolumeSpace::shown(std::vector<VolumeSpace> const& volumes, std::uint64_t minimum)
{
    std::vector<VolumeSpace> result;
    for (auto const& volume : volumes)
        if (volume.total >= minimum)
            result.push_back(volume);
    std::stable_sort(result.begin(), result.end(), [](VolumeSpace const& a, VolumeSpace const& b) {
        bool const aRoot = a.path == "/";
        bool const bRoot = b.path == "/";
        if (aRoot != bRoot)
            return aRoot;
        // Two entries at "/" must compare as equal: a comparison that is true both ways round
        // would break the sort.
        if (aRoot)
            return false;
        return platform::standardCompare(a.name, b.name, "") < 0;
    });
    return result;
}

}
