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
    EXPECT_EQ(CandidateList::kind("polar-night", { CandidateKind::pixel, CandidateKind::pixelLive }, CandidateKind::pixel, live), CandidateKind::pixelLive);
    EXPECT_EQ(CandidateList::kind("polar-night", {}, CandidateKind::scene, live), CandidateKind::scene);
    EXPECT_TRUE(CandidateList::hidden().empty());
}

TEST(CandidateList, HidesBackdropsOfBuiltInPhotosAndScenes)
{
    auto slide = [](char const* file) { return MediaReference { file, MediaKind::image, MediaFit::fill }; };
    std::set<std::string> const ids { "photo4K/scene-x.heic", "pixelLive/polar-night", "pixel/cozy-cabin" };
    struct Case {
        char const* name;
        Backdrop backdrop;
        bool hidden;
    };
    Case const cases[] = {
        { "built-in photo", Backdrop::slideshow({ slide("scene-x.heic") }, 20), true },
        { "two slides", Backdrop::slideshow({ slide("scene-x.heic"), slide("scene-y.heic") }, 20), false },
        { "media of a built-in photo", Backdrop::ofMedia(slide("scene-x.heic")), false },
        { "live scene", Backdrop::scene("polar-night"), true },
        { "still scene", Backdrop::scene("cozy-cabin"), true },
        { "other scene", Backdrop::scene("zen-garden"), false },
        { "scene without id", Backdrop { .kind = Backdrop::Kind::scene }, false },
        { "desktop", Backdrop::desktop(), false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CandidateList::hides(c.backdrop, ids), c.hidden);
        EXPECT_FALSE(CandidateList::hides(c.backdrop, CandidateList::hidden()));
    }
}
