/*
 * Checks the set operations of OptionSet through a small derived type with three one-bit members,
 * comparing raw values or whole sets. The first test works on constant sets, while the second
 * changes one set step by step, so its lines depend on their order.
 */
#include "Platform/OptionSet.hpp"

#include <gtest/gtest.h>

#include <cstdint>

using namespace tavras::platform;

namespace {

struct Flags : OptionSet<Flags, std::int64_t> {
    using OptionSet::OptionSet;
    // Only declared here, because Flags is still incomplete inside its own body; the constexpr
    // definitions follow once the type is complete.
    static Flags const a;
    static Flags const b;
    static Flags const c;
};

constexpr Flags Flags::a { 1 };
constexpr Flags Flags::b { 2 };
constexpr Flags Flags::c { 4 };

}

TEST(OptionSet, SetOperations)
{
    Flags const ab { Flags::a, Flags::b };
    EXPECT_EQ(ab.rawValue, 3);
    EXPECT_EQ((ab | Flags::c).rawValue, 7);
    EXPECT_EQ((ab & Flags { Flags::b, Flags::c }), Flags::b);
    // With raw values this is 3 ^ 6 = 5: the shared bit 2 drops out.
    EXPECT_EQ((ab ^ Flags { Flags::b, Flags::c }), (Flags { Flags::a, Flags::c }));
    EXPECT_EQ(ab.subtracting(Flags::a), Flags::b);
    EXPECT_TRUE(ab.contains(Flags::a));
    EXPECT_FALSE(ab.contains(Flags { Flags::a, Flags::c }));
    EXPECT_TRUE(Flags::a.isSubset(ab));
    EXPECT_TRUE(ab.isSuperset(Flags::b));
    EXPECT_TRUE(ab.isDisjoint(Flags::c));
    EXPECT_TRUE(Flags {}.isEmpty());
    EXPECT_FALSE(Flags { 16 }.isSubset(ab));
}

TEST(OptionSet, InsertRemoveUpdate)
{
    Flags flags;
    EXPECT_TRUE(flags.insert(Flags::b));
    EXPECT_FALSE(flags.insert(Flags::b));
    // The set holds 2 and is given 3: the answer is the overlap, 2, and the set becomes 3.
    EXPECT_EQ(flags.update(Flags { Flags::a, Flags::b }), Flags::b);
    EXPECT_EQ(flags.rawValue, 3);
    EXPECT_EQ(flags.remove(Flags { Flags::b, Flags::c }), Flags::b);
    EXPECT_EQ(flags.remove(Flags::c), std::nullopt);
    EXPECT_EQ(flags, Flags::a);
    flags ^= Flags::c;
    flags.subtract(Flags::a);
    EXPECT_EQ(flags, Flags::c);
}
