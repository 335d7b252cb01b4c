#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/Path.hpp"
#include "TavraKit/DockDecoration.hpp"
#include "TavraKit/DockGarland.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <memory>
#include <vector>

namespace tavras {

namespace platform {
class Layer;
}

// The seasonal art on top of the Dock's glass, drawn as for a Dock at the
// bottom of the screen (y up; the glass's top edge is glass.maxY). Every
// topper draws from a SeededRandom with a fixed seed of its own, in a fixed
// order, so the same glass always wears the same art. Its loops repeat
// endlessly: the topper view plays them only in episodes.
struct DockTopperArt {
    enum class Fall { autumn, blossom };

    platform::Rect glass;
    double cornerRadius = 0;
    // The topper colour; only the piles mix it in.
    RGBAColor base;

    // Bottom first; nothing for `none`. Only the rainbow reads the placement.
    std::vector<std::shared_ptr<platform::Layer>> layers(DockDecoration::Topper topper, DockDecoration::TopperPlacement placement) const;

    // The height of the glass's top edge at x, down the rounded corners.
    double topEdge(double x) const;

    std::vector<std::shared_ptr<platform::Layer>> pile(Fall fall) const;
    std::vector<std::shared_ptr<platform::Layer>> pixelMeadow() const;
    std::vector<std::shared_ptr<platform::Layer>> rainbow(bool over) const;
    std::vector<std::shared_ptr<platform::Layer>> evergreenGarland() const;
    std::vector<std::shared_ptr<platform::Layer>> snowDrift() const;

    // The rope of a drape: one open polyline per run.
    static platform::Path path(DockGarland::Drape const& drape);

    // The seeds of the toppers' generators.
    static constexpr std::uint64_t autumnSeed = 2691758609;
    static constexpr std::uint64_t blossomSeed = 2969915457;
    static constexpr std::uint64_t meadowSeed = 152298704;
    static constexpr std::uint64_t garlandSeed = 3890376418;
    static constexpr std::uint64_t snowSeed = 84746743;
};

}
