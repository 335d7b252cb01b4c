#include "Platform/Compositor/DamageFinder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tavras::platform::compositing {
namespace {

// Two frames' records of the same layers, told apart by their signatures,
// give the boxes to draw again: where a changed layer was and where it is,
// in rows of cells, or one box around all of a layer Cairo draws.
class DamageFinderTest : public testing::Test {
protected:
    Node node(Layer const& layer, std::uint64_t signature, Box own)
    {
        Node n;
        n.layer = &layer;
        n.signature = signature;
        n.own = own;
        return n;
    }

    bool find(std::vector<Node> nodes, std::vector<Box> cairo = {}, CoverRecord cover = {})
    {
        return damage.find(nodes, {}, std::move(cover), [&] { return cairo; }, 64, 48);
    }

    std::vector<Box> fine() const
    {
        std::vector<Box> rows;
        for (auto const& run : damage.fine())
            rows.insert(rows.end(), run.begin(), run.end());
        return rows;
    }

    std::shared_ptr<Layer> a = Layer::make(), b = Layer::make();
    DamageFinder damage;
};

TEST_F(DamageFinderTest, ChangedLayersDamageWhereTheyWereAndWhereTheyAre)
{
    ASSERT_TRUE(find({ node(*a, 1, { 2, 2, 6, 6 }), node(*b, 2, { 40, 8, 44, 12 }) }));

    // Nothing changed: no boxes.
    ASSERT_TRUE(find({ node(*a, 1, { 2, 2, 6, 6 }), node(*b, 2, { 40, 8, 44, 12 }) }));
    EXPECT_TRUE(damage.empty());

    // a moved: its old and new boxes; b stayed and is not drawn.
    ASSERT_TRUE(find({ node(*a, 3, { 20, 20, 26, 25 }), node(*b, 2, { 40, 8, 44, 12 }) }));
    EXPECT_TRUE(damage.whole().empty());
    EXPECT_EQ(fine(), (std::vector<Box> { { 2, 2, 6, 6 }, { 20, 20, 26, 25 } }));

    // b went: where it was.
    ASSERT_TRUE(find({ node(*a, 3, { 20, 20, 26, 25 }) }));
    EXPECT_EQ(fine(), (std::vector<Box> { { 40, 8, 44, 12 } }));
}

TEST_F(DamageFinderTest, DamageReachingWhatCairoDrawsTakesAllOfIt)
{
    ASSERT_TRUE(find({ node(*a, 1, { 2, 2, 6, 6 }) }));
    // The moved layer's new box meets a shape Cairo draws at (9..30, 1..3):
    // one box, in the damage's cells, holds both.
    ASSERT_TRUE(find({ node(*a, 2, { 9, 2, 13, 6 }) }, { { 11, 1, 30, 3 } }));
    EXPECT_EQ(damage.whole(), (std::vector<Box> { { 8, 0, 32, 8 } }));
    EXPECT_EQ(fine(), (std::vector<Box> { { 2, 2, 6, 6 } }));
}

TEST_F(DamageFinderTest, ChangedCoverIsAWholeFrame)
{
    ASSERT_TRUE(find({ node(*a, 1, { 2, 2, 6, 6 }) }));
    EXPECT_FALSE(find({ node(*a, 1, { 2, 2, 6, 6 }) }, {}, CoverRecord { a.get(), false, {} }));
    EXPECT_TRUE(find({ node(*a, 1, { 2, 2, 6, 6 }) }, {}, CoverRecord { a.get(), false, {} }));
}

}
}
