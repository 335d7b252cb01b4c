/*
 * Tests how a look is sorted into a style, whether it counts as live, and which style filters let
 * it through. Style depends on the id and the backdrop; liveness is a separate answer that can
 * also come from the pixel art scene passed in. The filters combine both, so a look can appear
 * under a style that is not its own.
 */
#include "TavraKit/LookStyle.hpp"

#include "TavraKit/Look.hpp"
#include "TavraKit/PixelArtScene.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

MediaReference media(std::string file, MediaKind kind)
{
    return { std::move(file), kind, MediaFit::fill };
}

Look look(std::string id, Backdrop backdrop)
{
    return { .id = std::move(id), .name = "L", .backdrop = std::move(backdrop) };
}

// One aurora with default values is enough to make a scene live; a default scene is not.
PixelArtScene liveScene()
{
    PixelArtScene scene;
    scene.aurora = PixelArtScene::Aurora {};
    return scene;
}

}

TEST(LookStyle, StyleAndLiveness)
{
    auto const photo = Backdrop::slideshow({ media("scene-quiet-pier.heic", MediaKind::image) }, 20);
    auto const video = Backdrop::ofMedia(media("a.mov", MediaKind::video));
    struct Case {
        char const* name;
        Look look;
        std::optional<LookStyle> style;
        bool isLive;
    };
    // An own look is mine unless its backdrop is a scene, which stays pixel. A built-in slideshow
    // of one photo is photo, but two photos give no style. Style and liveness can disagree: a
    // built-in still picture has the style live without moving, and an own video moves but is
    // mine.
    for (auto const& c : std::vector<Case> {
             { "mac default", look("builtin.mac-default", Backdrop::scene("x")), std::nullopt, false },
             { "built-in scene", look("builtin.a", Backdrop::scene("x")), LookStyle::pixel, false },
             { "own scene", look("own", Backdrop::scene("x")), LookStyle::pixel, false },
             { "built-in video", look("builtin.a", video), LookStyle::live, true },
             { "own video", look("own", video), LookStyle::mine, true },
             { "still media", look("builtin.a", Backdrop::ofMedia(media("a.png", MediaKind::image))), LookStyle::live, false },
             { "animated media", look("own", Backdrop::ofMedia(media("a.gif", MediaKind::animatedImage))), LookStyle::mine, true },
             { "media without file", look("own", Backdrop { .kind = Backdrop::Kind::media }), LookStyle::mine, false },
             { "built-in photo", look("builtin.a", photo), LookStyle::photo, false },
             { "built-in two photos", look("builtin.a", Backdrop::slideshow({ media("scene-a.heic", MediaKind::image), media("scene-b.heic", MediaKind::image) }, 20)),
                 std::nullopt, false },
             { "own photo", look("own", photo), LookStyle::mine, false },
             { "built-in desktop", look("builtin.a", Backdrop::desktop()), std::nullopt, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.look.style(), c.style);
        EXPECT_EQ(c.look.isLive(std::nullopt), c.isLive);
    }
}

TEST(LookStyle, Filters)
{
    auto const macDefault = look("builtin.mac-default", Backdrop::desktop());
    auto const pixel = look("builtin.a", Backdrop::scene("x"));
    // The Mac default has no style of its own, yet it passes both filters tried here.
    EXPECT_TRUE(includes(LookStyle::pixel, macDefault, std::nullopt));
    EXPECT_TRUE(includes(LookStyle::mine, macDefault, std::nullopt));
    EXPECT_TRUE(includes(LookStyle::pixel, pixel, std::nullopt));
    EXPECT_FALSE(includes(LookStyle::photo, pixel, std::nullopt));
    // The pixel look's own style stays pixel; the moving scene is what brings it under live as
    // well.
    EXPECT_TRUE(includes(LookStyle::live, pixel, liveScene()));
    EXPECT_FALSE(includes(LookStyle::live, pixel, PixelArtScene {}));
    EXPECT_TRUE(includes(LookStyle::live, look("own", Backdrop::ofMedia(media("a.mov", MediaKind::video))), std::nullopt));
}

TEST(LookStyle, Titles)
{
    // A new style changes this count, and the title checks below then need a line for it.
    EXPECT_EQ(platform::allCases<LookStyle>().size(), 4u);
    EXPECT_EQ(title(LookStyle::photo), "4K Photo");
    EXPECT_EQ(title(LookStyle::pixel), "Pixel Art");
    EXPECT_EQ(title(LookStyle::live), "Live");
    EXPECT_EQ(title(LookStyle::mine), "Your Own");
    EXPECT_EQ(LookStyles::macDefaultLookID, "builtin.mac-default");
}
