/*
 * Checks the snapshot of a look that is stored as JSON for the screen saver. make builds it from a
 * look and the settings, dropping the companion and clock, and encoding and decoding must return
 * an equal snapshot. The reader drops those two parts again and replaces bad values with defaults,
 * but insists on a look. From the snapshot follow the backdrop to draw, the media files it needs
 * and whether the wallpaper picture is needed.
 */
#include "TavraKit/SaverSnapshot.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

MediaReference ref(std::string file, MediaKind kind = MediaKind::image)
{
    return { std::move(file), kind, MediaFit::fill };
}

Look lookWith(Backdrop backdrop)
{
    Look look;
    look.id = "mine";
    look.name = "Mine";
    look.backdrop = std::move(backdrop);
    return look;
}

// The argument is pasted straight after the look's value, so it must be empty or begin with a
// comma for the result to be valid JSON.
std::string withLook(std::string const& rest)
{
    return R"({"look":)" + platform::encodeJson(lookWith(Backdrop::scene("polar-night"))) + rest + "}";
}

}

TEST(SaverSnapshot, WriterDropsCompanionAndClockAndTakesTheSettings)
{
    Look look = lookWith(Backdrop::scene("polar-night"));
    look.companion = CompanionChoice::builtIn("mochi", "Mochi", {});
    look.clock = DesktopClock {};
    look.effects = { { EffectKind::snow, 0.5 } };

    // showsBackdrop comes from wallpaperEnabled, and the last argument decides whether a wallpaper
    // file is named.
    auto const snapshot = SaverSnapshot::make(look, AppSettings { .wallpaperEnabled = false }, false);
    EXPECT_EQ(snapshot.version, 1);
    EXPECT_FALSE(snapshot.look.companion);
    EXPECT_FALSE(snapshot.look.clock);
    EXPECT_EQ(snapshot.look.effects, look.effects);
    EXPECT_FALSE(snapshot.showsBackdrop);
    EXPECT_FALSE(snapshot.wallpaperFile);
    EXPECT_EQ(SaverSnapshot::make(look, {}, true).wallpaperFile, "_wallpaper.jpg");

    auto const json = platform::encodeJson(snapshot);
    // A missing file name leaves the key out altogether instead of writing null.
    EXPECT_EQ(json.find("wallpaperFile"), std::string::npos);
    EXPECT_TRUE(json.starts_with(R"({"version":1,"look":{)")) << json;
    EXPECT_TRUE(json.ends_with(R"(,"showsBackdrop":false})")) << json;
    EXPECT_EQ(platform::decodeJson<SaverSnapshot>(json), snapshot);
}

TEST(SaverSnapshot, ReaderIsTolerantOfEverythingButTheLook)
{
    // Values of the wrong type count as absent: "yes" falls back to true and 5 to no file. A
    // version other than 1 is kept as read, not refused, and unknown keys are ignored.
    auto const snapshot = platform::decodeJson<SaverSnapshot>(withLook(R"(,"version":7,"showsBackdrop":"yes","wallpaperFile":5,"extra":[1])"));
    EXPECT_EQ(snapshot.version, 7);
    EXPECT_TRUE(snapshot.showsBackdrop);
    EXPECT_FALSE(snapshot.wallpaperFile);

    auto const nulls = platform::decodeJson<SaverSnapshot>(withLook(R"(,"version":null,"showsBackdrop":null,"wallpaperFile":null)"));
    EXPECT_EQ(nulls.version, 1);
    EXPECT_TRUE(nulls.showsBackdrop);

    // The look has no default, so a missing one, or one that is not an object, fails the whole
    // decode.
    test::expectDecodingFailure<SaverSnapshot>("{}");
    test::expectDecodingFailure<SaverSnapshot>(R"({"version":1,"look":[]})");
}

TEST(SaverSnapshot, ReaderDropsCompanionAndClockOfAHandWrittenLook)
{
    Look look = lookWith(Backdrop::scene("polar-night"));
    look.companion = CompanionChoice::builtIn("mochi", "Mochi", {});
    look.clock = DesktopClock {};
    // The look is encoded directly, not through make, so the companion and clock really are in the
    // text and the reader itself has to remove them.
    auto const snapshot = platform::decodeJson<SaverSnapshot>(R"({"look":)" + platform::encodeJson(look) + "}");
    EXPECT_FALSE(snapshot.look.companion);
    EXPECT_FALSE(snapshot.look.clock);
}

TEST(SaverSnapshot, NeededMediaAndWallpaper)
{
    struct Case {
        char const* name;
        Backdrop backdrop;
        bool showsBackdrop;
        std::vector<MediaReference> media;
        bool wallpaper;
    };
    // A slideshow yields only still and animated pictures, in order and without repeats. It leaves
    // out the video, the wallpaper's own file name and a path that climbs out of the folder. As
    // single media a video is accepted, but audio is not.
    for (auto const& c : std::vector<Case> {
             { "slideshow keeps safe pictures once",
                 Backdrop::slideshow({ ref("a.jpg"), ref("b.mov", MediaKind::video), ref("a.jpg"), ref("_wallpaper.jpg"), ref("../x.jpg"), ref("c.gif", MediaKind::animatedImage) }, 20),
                 true, { ref("a.jpg"), ref("c.gif", MediaKind::animatedImage) }, false },
             { "slideshow without slides", Backdrop { .kind = Backdrop::Kind::slideshow }, true, {}, false },
             { "audio media", Backdrop::ofMedia(ref("song.mp3", MediaKind::audio)), true, {}, false },
             { "video media", Backdrop::ofMedia(ref("clip.mov", MediaKind::video)), true, { ref("clip.mov", MediaKind::video) }, false },
             { "scene", Backdrop::scene("polar-night"), true, {}, false },
             { "desktop", Backdrop::desktop(), true, {}, true },
             { "backdrop hidden", Backdrop::ofMedia(ref("clip.mov", MediaKind::video)), false, {}, true },
         }) {
        SCOPED_TRACE(c.name);
        auto snapshot = SaverSnapshot::make(lookWith(c.backdrop), AppSettings { .wallpaperEnabled = c.showsBackdrop }, false);
        EXPECT_EQ(snapshot.neededMedia(), c.media);
        EXPECT_EQ(snapshot.needsWallpaper(), c.wallpaper);
        // Hiding the backdrop has the same effect as choosing the desktop: no media is needed,
        // even with a clip set, and the wallpaper is needed instead.
        EXPECT_EQ(snapshot.effectiveBackdrop(), c.showsBackdrop ? c.backdrop : Backdrop::desktop());
    }
}
