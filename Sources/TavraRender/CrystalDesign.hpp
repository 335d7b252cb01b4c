#pragma once

#include "Platform/Path.hpp"

#include <array>
#include <optional>

namespace tavras {

enum class CrystalDesign { dendrite, plate, fern, star };

namespace CrystalDesigns {

    inline constexpr std::array allCases { CrystalDesign::dendrite, CrystalDesign::plate, CrystalDesign::fern, CrystalDesign::star };

    // One arm along +x: the spoke and its side twigs.
    platform::Path arm(CrystalDesign design, double reach);
    // The hexagon at the centre, one corner straight up; none for dendrite and fern.
    std::optional<platform::Path> plate(CrystalDesign design, double reach);

}

}
