/*
 * Checks, on made-up columns of row brightness, when Letterbox::picture finds a picture between
 * dark bars and when it finds none.
 */
#include "TavraKit/Moments/Letterbox.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// Builds rows of a mid brightness of 0.5 and darkens the first and last ones. Neither bar may be
// longer than count, or the writes leave the vector.
std::vector<double> rows(std::size_t top, std::size_t bottom, double bar = 0.05, std::size_t count = 100)
{
    std::vector<double> result(count, 0.5);
    for (std::size_t i = 0; i < top; ++i)
        result[i] = bar;
    for (std::size_t i = 0; i < bottom; ++i)
        result[count - 1 - i] = bar;
    return result;
}

}

TEST(Letterbox, BarsAboveAndBelow)
{
    using Rows = std::optional<Letterbox::Rows>;
    struct Case {
        char const* name;
        std::vector<double> brightness;
        // The first picture row and the one past the last: bars of 10 and 13 in 100 rows give 10
        // and 100 - 13 = 87. Empty when no letterbox is found.
        Rows picture;
    };
    Case const cases[] = {
        { "ten rows each", rows(10, 10), Letterbox::Rows { 10, 90 } },
        { "bars of exactly 0.08", rows(10, 10, 0.08), Letterbox::Rows { 10, 90 } },
        { "bars of 0.0801", rows(10, 10, 0.0801), std::nullopt },
        { "four rows each", rows(4, 4), Letterbox::Rows { 4, 96 } },
        { "three rows each", rows(3, 3), std::nullopt },
        { "10 and 13", rows(10, 13), Letterbox::Rows { 10, 87 } },
        { "10 and 14", rows(10, 14), std::nullopt },
        { "no bars", rows(0, 0), std::nullopt },
        { "top bar only", rows(10, 0), std::nullopt },
        { "all dark", std::vector<double>(100, 0.01), std::nullopt },
        { "empty", {}, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Letterbox::picture(c.brightness), c.picture);
    }
}
