/*
 * Pins down how a Backdrop is written to and read from JSON, which photo files count as built in,
 * and how backdrops that name removed scenes or photos are replaced. The fallback photo ties these
 * together: decoding gives it for an unknown kind, and replacingRemovedScene gives it for content
 * that is gone. Expected values are whole backdrops or exact JSON texts, so a changed field or key
 * order shows up as a failure.
 */
#include "TavraKit/Backdrop.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltInPhoto.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// Passes no crop; the case that needs one spells out its MediaReference.
MediaReference picture(std::string file)
{
    return { std::move(file), MediaKind::image, MediaFit::fill };
}

}

TEST(Backdrop, CodesEachKind)
{
    struct Case {
        Backdrop backdrop;
        char const* json;
    };
    // Each case goes both ways, to the exact text and back to an equal value. Fields that are not
    // set are left out of the text rather than written as null. The last case shows that a sceneID
    // is kept even on a desktop backdrop, which has no use for it.
    for (auto const& c : std::vector<Case> {
             { Backdrop::desktop(), R"({"kind":"desktop"})" },
             { Backdrop::scene("polar-night"), R"({"kind":"scene","sceneID":"polar-night"})" },
             { Backdrop::ofMedia({ "a.mov", MediaKind::video, MediaFit::fit }), R"({"kind":"media","media":{"file":"a.mov","kind":"video","fit":"fit"}})" },
             { Backdrop::slideshow({ picture("a.png"), picture("b.jpg") }, 3),
                 R"({"kind":"slideshow","slides":[{"file":"a.png","kind":"image","fit":"fill"},{"file":"b.jpg","kind":"image","fit":"fill"}],"slideSeconds":3})" },
             { Backdrop { .kind = Backdrop::Kind::desktop, .sceneID = "kept" }, R"({"kind":"desktop","sceneID":"kept"})" },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::encodeJson(c.backdrop), c.json);
        EXPECT_EQ(platform::decodeJson<Backdrop>(c.json), c.backdrop);
    }
}

TEST(Backdrop, UnknownKindIsTheFallbackAndOtherFailuresFail)
{
    // The slides and media here have the wrong type and would fail if they were read. The unknown
    // kind has to settle the result before they matter.
    EXPECT_EQ(platform::decodeJson<Backdrop>(R"({"kind":"video","slides":7,"media":"x"})"), BuiltInPhoto::fallback());
    struct Case {
        char const* json;
        char const* path;
    };
    // A missing key is reported at the object that lacks it: without kind the path is empty, and a
    // second slide without fit gives slides[1], counted from zero. A value of the wrong type is
    // reported at its own key.
    for (auto const& c : std::vector<Case> {
             { R"({"sceneID":"a"})", "" },
             { R"({"kind":3})", "kind" },
             { R"({"kind":"slideshow","slides":[{"file":"a.png","kind":"image","fit":"fill"},{"file":"b.png","kind":"image"}]})", "slides[1]" },
             { R"({"kind":"scene","sceneID":4})", "sceneID" },
             { R"({"kind":"slideshow","slideSeconds":"20"})", "slideSeconds" },
         }) {
        SCOPED_TRACE(c.json);
        try {
            platform::decodeJson<Backdrop>(c.json);
            // Reached only if decoding did not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (platform::DecodingError const& error) {
            EXPECT_EQ(error.codingPath(), c.path);
        }
    }
}

TEST(Backdrop, BuiltInPhotoAndOwnFiles)
{
    auto const builtIn = Backdrop::slideshow({ picture("scene-alpine-dawn.heic") }, 20);
    EXPECT_EQ(builtIn.builtInPhotoFile(), "scene-alpine-dawn.heic");
    EXPECT_TRUE(builtIn.ownFiles().empty());

    // A built-in photo is a slideshow of exactly one such file. With two slides both count as the
    // user's own files, even though each name has the built-in form.
    auto const two = Backdrop::slideshow({ picture("scene-a.heic"), picture("scene-b.heic") }, 20);
    EXPECT_EQ(two.builtInPhotoFile(), std::nullopt);
    EXPECT_EQ(two.ownFiles(), *two.slides);

    auto const own = Backdrop::slideshow({ picture("mine.png") }, 20);
    EXPECT_EQ(own.ownFiles(), (std::vector { picture("mine.png") }));
    EXPECT_EQ(own.builtInPhotoFile(), std::nullopt);

    // The kind decides, not the file name: as media, the same sort of name is an own file.
    auto const media = Backdrop::ofMedia(picture("scene-a.heic"));
    EXPECT_EQ(media.builtInPhotoFile(), std::nullopt);
    EXPECT_EQ(media.ownFiles(), (std::vector { picture("scene-a.heic") }));
    // A media or slideshow backdrop may lack its media or slides, and then yields an empty list.
    EXPECT_TRUE((Backdrop { .kind = Backdrop::Kind::media }.ownFiles().empty()));
    EXPECT_TRUE((Backdrop { .kind = Backdrop::Kind::slideshow }.ownFiles().empty()));
    EXPECT_TRUE(Backdrop::scene("x").ownFiles().empty());
}

TEST(Backdrop, ReplacingRemovedScenes)
{
    auto const fallback = BuiltInPhoto::fallback();
    // Fit, crop and seconds all differ from what picture and the fallback use, so losing one of
    // them would break the equality.
    auto const cropped = Backdrop::slideshow({ MediaReference { "mine.png", MediaKind::image, MediaFit::fit, CropRect { 0.1, 0.1, 0.5, 0.5 } } }, 7);
    struct Case {
        char const* name;
        Backdrop in;
        Backdrop out;
    };
    // A painted scene becomes a photo by swapping the prefix: "painted-alpine-dawn" gives
    // "scene-alpine-dawn.heic" for 20 seconds, and the bare prefix gives "scene-.heic". If the
    // resulting photo is itself removed, as for autumn-lake, the fallback is used. A single
    // removed photo is replaced whole, so its 45 seconds become 20, while two slides or a media
    // backdrop stay untouched.
    for (auto const& c : std::vector<Case> {
             { "removed scene", Backdrop::scene("snowy-night"), fallback },
             { "painted scene", Backdrop::scene("painted-alpine-dawn"), Backdrop::slideshow({ picture("scene-alpine-dawn.heic") }, 20) },
             { "painted into a removed photo", Backdrop::scene("painted-autumn-lake"), fallback },
             { "bare painted prefix", Backdrop::scene("painted-"), Backdrop::slideshow({ picture("scene-.heic") }, 20) },
             { "current scene", Backdrop::scene("polar-night"), Backdrop::scene("polar-night") },
             { "scene without id", Backdrop { .kind = Backdrop::Kind::scene }, Backdrop { .kind = Backdrop::Kind::scene } },
             { "removed photo", Backdrop::slideshow({ picture("scene-misty-valley.heic") }, 45), fallback },
             { "two removed photos", Backdrop::slideshow({ picture("scene-misty-valley.heic"), picture("scene-cream-paper.heic") }, 9),
                 Backdrop::slideshow({ picture("scene-misty-valley.heic"), picture("scene-cream-paper.heic") }, 9) },
             { "media of a removed photo", Backdrop::ofMedia(picture("scene-misty-valley.heic")), Backdrop::ofMedia(picture("scene-misty-valley.heic")) },
             { "own slides keep everything", cropped, cropped },
             { "fallback", fallback, fallback },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.in.replacingRemovedScene(), c.out);
    }
}

TEST(BuiltInPhoto, FallbackFilesAndTitles)
{
    EXPECT_EQ(platform::encodeJson(BuiltInPhoto::fallback()),
        R"({"kind":"slideshow","slides":[{"file":"scene-alpine-dawn.heic","kind":"image","fit":"fill"}],"slideSeconds":20})");
    EXPECT_EQ(BuiltInPhoto::removedSceneIDs().size(), 25u);
    EXPECT_EQ(BuiltInPhoto::removedFiles().size(), 9u);
    EXPECT_TRUE(BuiltInPhoto::removedFiles().contains("scene-waterfall-forest.heic"));
    // Lookup is case-sensitive: the lower-case spelling is the one treated as removed above.
    EXPECT_FALSE(BuiltInPhoto::removedSceneIDs().contains("Snowy-Night"));
    EXPECT_EQ(BuiltInPhoto::replacement(std::nullopt), std::nullopt);
    EXPECT_EQ(BuiltInPhoto::replacement("snowy-night"), std::nullopt);

    // The result is sorted and free of duplicates. Names need both the "scene-" start and the
    // ".heic" end, and golden-hills is dropped although it has both.
    EXPECT_EQ(BuiltInPhoto::files({ "scene-b.heic", "scene-a.heic", "scene-a.heic", "scene-c.jpg", "scene-golden-hills.heic", "other.heic" }),
        (std::vector<std::string> { "scene-a.heic", "scene-b.heic" }));

    struct Case {
        char const* file;
        char const* title;
    };
    // The first six characters go without a check of what they are, so "alpine-dawn.heic" keeps
    // just "Dawn", and "short", with five, gives an empty title. Then ".heic" is removed once
    // wherever it stands: "a.he.heicic" closes up to "a.heic" and is not searched again. Empty
    // words between dashes are skipped, and capitals work beyond ASCII.
    for (auto const& c : std::vector<Case> {
             { "scene-alpine-dawn.heic", "Alpine Dawn" },
             { "alpine-dawn.heic", "Dawn" },
             { "scene-x--y.heic", "X Y" },
             { "scene-éclair-bay.heic", "Éclair Bay" },
             { "scene-a.he.heicic", "A.heic" },
             { "short", "" },
         }) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(BuiltInPhoto::title(c.file), c.title);
    }
}
