/*
 * Checks that the cases offered for a kind are the enum's own, in order, without those whose id is
 * hidden.
 */
#include "TavraKit/BuiltIn/OfferedCases.hpp"

#include "TavraKit/CursorTrail.hpp"
#include "TavraKit/NotchDecoration.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavras;

TEST(OfferedCases, LeavesOutHiddenCandidatesOfItsKindOnly)
{
    using Style = NotchDecoration::Style;
    // Two of these four ids take effect. "cursorTrail/maple" belongs to another kind and
    // "notch/Maple" differs in case, so maple is still offered, as the last style.
    std::set<std::string> const hidden { "notch/sakura", "notch/catFace", "cursorTrail/maple", "notch/Maple" };
    auto const styles = offeredCases<Style>(CandidateKind::notch, hidden);
    EXPECT_EQ(styles.size(), 13u);
    EXPECT_EQ(styles.front(), Style::face);
    EXPECT_EQ(styles.back(), Style::maple);
    EXPECT_EQ(std::ranges::count(styles, Style::sakura), 0);

    auto const trails = offeredCases<CursorTrail::Kind>(CandidateKind::cursorTrail, { "cursorTrail/glitter", "notch/hearts" });
    EXPECT_EQ(trails, (std::vector<CursorTrail::Kind> { CursorTrail::Kind::hearts, CursorTrail::Kind::pixels, CursorTrail::Kind::pixelHearts, CursorTrail::Kind::inkBrush,
                          CursorTrail::Kind::snowflakes, CursorTrail::Kind::autumn, CursorTrail::Kind::sakura }));
}
