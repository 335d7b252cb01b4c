/*
 * Asks StillBackdrop::of for the still form of a range of backdrops, first with its flag false and
 * then with it true. The answer is a scene, a picture, or nothing when the backdrop moves, is the
 * desktop or lacks its id or reference. Just one row answers differently for the two flags: the
 * slideshow holding a single picture of `own`.
 */
#include "TavraKit/StillBackdrop.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(StillBackdrop, StillFormsByKind)
{
    MediaReference const photo { "scene-alpine-dawn.heic", MediaKind::image, MediaFit::fill };
    MediaReference const own { "holiday.jpg", MediaKind::image, MediaFit::fit };
    MediaReference const film { "film.mov", MediaKind::video, MediaFit::fill };
    using Still = std::optional<StillBackdrop>;
    struct Case {
        char const* name;
        Backdrop backdrop;
        // Expected with the flag false. A slideshow of `own` alone has no still form here, though
        // the same slideshow of `photo` has one.
        Still restless;
        Still calm;
    };
    Still const ownPicture = StillBackdrop { StillBackdrop::Picture { own } };
    Still const photoPicture = StillBackdrop { StillBackdrop::Picture { photo } };
    // A slideshow needs exactly one slide, and that slide an image: two pictures give nothing even
    // with the flag true, and neither does a single video.
    Case const cases[] = {
        { "scene", Backdrop::scene("harbour"), StillBackdrop { StillBackdrop::Scene { "harbour" } }, StillBackdrop { StillBackdrop::Scene { "harbour" } } },
        { "scene without id", Backdrop { .kind = Backdrop::Kind::scene }, std::nullopt, std::nullopt },
        { "still media", Backdrop::ofMedia(own), ownPicture, ownPicture },
        { "video", Backdrop::ofMedia(film), std::nullopt, std::nullopt },
        { "media without reference", Backdrop { .kind = Backdrop::Kind::media }, std::nullopt, std::nullopt },
        { "desktop", Backdrop::desktop(), std::nullopt, std::nullopt },
        { "built-in photo", Backdrop::slideshow({ photo }, 20), photoPicture, photoPicture },
        { "own photo", Backdrop::slideshow({ own }, 20), std::nullopt, ownPicture },
        { "two slides", Backdrop::slideshow({ own, photo }, 20), std::nullopt, std::nullopt },
        { "one video slide", Backdrop::slideshow({ film }, 20), std::nullopt, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StillBackdrop::of(c.backdrop, false), c.restless);
        EXPECT_EQ(StillBackdrop::of(c.backdrop, true), c.calm);
    }
}
