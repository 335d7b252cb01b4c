// The main job of scripts/run: a short tour of what the core can do so far.

#include "TavraKit/RGBAColor.hpp"
#include "TavraKit/SeededRandom.hpp"

#include <cstdio>

int main()
{
    using namespace tavras;
    std::printf("Tavras core\n");
    auto accent = RGBAColor::fromHex("#FF8800").value();
    std::printf("accent %s, mixed halfway to white %s\n", accent.hexString().c_str(), accent.mixed(RGBAColor::white, 0.5).hexString().c_str());
    SeededRandom random(0);
    std::printf("first unit draw from seed 0: %.16f\n", random.unit());
    return 0;
}
