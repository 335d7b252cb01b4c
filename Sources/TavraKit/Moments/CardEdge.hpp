#pragma once

namespace tavras {

// The thin light rim round cards, stronger with Increase Contrast.
struct CardEdge {
    double whiteAlpha = 0;
    double width = 0;

    static CardEdge forContrast(bool increaseContrast)
    {
        return increaseContrast ? CardEdge { 0.6, 1 } : CardEdge { 0.12, 0.5 };
    }

    bool operator==(CardEdge const&) const = default;
};

}
