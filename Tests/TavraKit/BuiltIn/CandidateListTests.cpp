/*
 * Checks how a candidate's kind and entry name become one id string, how kinds map to tabs and
 * titles, and how a set of such ids decides what is hidden. The ids join kind and entry with a
 * slash, so one flat set can hold entries of several kinds.
 */
#include "TavraKit/BuiltIn/CandidateList.hpp"

#include "TavraKit/Backdrop.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavras;

TEST(CandidateList, IdsAndTabs)
{
    EXPECT_EQ(candidateID(CandidateKind::pixelLive, "polar-night"), "pixelLive/polar-night");
    EXPECT_EQ(candidateID(CandidateKind::scene, "a/b"), "scene/a/b");
    EXPECT_EQ(CandidateKinds::tab(CandidateKind::pixelLive), CandidateKind::pixel);
    EXPECT_EQ(CandidateKinds::tab(CandidateKind::notch), CandidateKind::notch);
    EXPECT_EQ(CandidateKinds::title(CandidateKind::scene), "Scenes");
    EXPECT_EQ(CandidateKinds::title(CandidateKind::photo4K), "4K Photo");
    auto const& tabs = CandidateKinds::tabs();
    // pixelLive has no tab of its own because tab() folds it into pixel.
    EXPECT_EQ(std::ranges::count(tabs, CandidateKind::pixelLive), 0);
    EXPECT_EQ(tabs.front(), CandidateKind::scene);
    EXPECT_EQ(tabs.back(), CandidateKind::companionToy);
    EXPECT_EQ(platform::fromRawValue<CandidateKind>("Scene"), std::nullopt);
}

TEST(CandidateList, HidesAndFindsKinds)
{
    std::set<std::string> const notch { "notch/sakura" };
    EXPECT_TRUE(CandidateList::hides(CandidateKind::notch, "sakura", notch));
    EXPECT_FALSE(CandidateList::hides(CandidateKind::notch, "sakura", {}));
    EXPECT_FALSE(CandidateList::hides(CandidateKind::cursorTrail, "sakura", notch));

    std::set<std::string> const live { "pixelLive/polar-night" };
    // With the pixelLive id in the set, the lookup picks that kind over the fallback, pixel. Given
    // no kinds to try, it returns the fallback.
    EXPECT_EQ(CandidateList::kind("polar-night", { CandidateKind::pixel, CandidateKind::pixelLive }, CandidateKind::pixel, live), CandidateKind::pixelLive);
    EXPECT_EQ(CandidateList::kind("polar-night", {}, CandidateKind::scene, live), CandidateKind::scene);
    EXPECT_TRUE(CandidateList::hidden().empty());
}
