#pragma once

#include "TavraKit/DockGlass.hpp"
#include "TavraKit/DockRect.hpp"

#include <gtest/gtest.h>

namespace tavras::test {

// Rectangles computed through sums of the Dock's fractional measures land a
// few units in the last place away from the written figures.
inline void expectNear(DockRect actual, DockRect expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.minX, expected.minX, tolerance);
    EXPECT_NEAR(actual.minY, expected.minY, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

inline void expectNear(DockGlass const& actual, DockGlass const& expected, double tolerance = 1e-9)
{
    expectNear(actual.rect(), expected.rect(), tolerance);
    EXPECT_EQ(actual.cornerRadius, expected.cornerRadius);
    EXPECT_EQ(actual.orientation, expected.orientation);
}

}
