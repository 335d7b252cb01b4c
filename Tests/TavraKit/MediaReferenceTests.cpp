/*
 * Checks references to media files from their parts upwards: the crop area, the file name rules,
 * the problem text, and the JSON form. Decoding and validating are separate steps. Decoding keeps
 * an unsuitable name or crop as it was stored, and problem reports it afterwards, so code that
 * uses a decoded reference has to ask for its problem first.
 */
#include "TavraKit/MediaReference.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;

// The size is bounded first, to between 0.02 and 1, and then the origin is moved so that the area
// fits. An x of 0.9 with a width of 0.5 becomes 0.5, and 0.99 with a width of 0.001 becomes 0.98,
// as the width grows to 0.02. In the other order the grown area could stick out.
TEST(CropRect, ClampsIntoThePicture)
{
    struct Case {
        CropRect in;
        CropRect out;
    };
    for (auto const& c : std::vector<Case> {
             { { 0.9, -0.1, 0.5, 0.005 }, { 0.5, 0, 0.5, 0.02 } },
             { { 0, 0, 1.4, 1 }, { 0, 0, 1, 1 } },
             { CropRect::full, CropRect::full },
             { { 0.2, 0.3, 0.4, 0.5 }, { 0.2, 0.3, 0.4, 0.5 } },
             { { 0.99, 0.99, 0.001, 0.001 }, { 0.98, 0.98, 0.02, 0.02 } },
         }) {
        SCOPED_TRACE(c.in.x);
        auto clamped = c.in.clamped();
        EXPECT_DOUBLE_EQ(clamped.x, c.out.x);
        EXPECT_DOUBLE_EQ(clamped.y, c.out.y);
        EXPECT_DOUBLE_EQ(clamped.width, c.out.width);
        EXPECT_DOUBLE_EQ(clamped.height, c.out.height);
    }
    // Small rounding differences still count as full: edges off by 0.0004 and 0.0005 pass, while
    // an offset of 0.001 does not.
    EXPECT_TRUE((CropRect { 0.0004, 0, 0.9995, 1 }.isFull()));
    EXPECT_FALSE((CropRect { 0.001, 0, 1, 1 }.isFull()));
}

TEST(MediaReference, FileNameRules)
{
    // 96 letters and the four characters of .png make 100, the longest name accepted. One more
    // letter is tried further down and refused.
    std::string const hundred = std::string(96, 'a') + ".png";
    for (auto const& name : { "a.png", "Photo.JPG", "x.caf", "movie-1_b.m4v", hundred.c_str() })
        EXPECT_TRUE(MediaReference::isSafeFileName(name)) << name;
    // Each name breaks a rule: empty, leading dot, double dot, separator, space, a letter outside
    // ASCII, missing or unlisted extension, or a line break at the end, which a pattern anchored
    // with a dollar sign might let through.
    for (auto const& name : { "", ".hidden.png", "a..png", "folder/a.png", "my photo.png", "résumé.png", "png", "a.txt", "a.", "a:b.png",
             "a\\b.png", "a.png\n" })
        EXPECT_FALSE(MediaReference::isSafeFileName(name)) << name;
    EXPECT_FALSE(MediaReference::isSafeFileName("a" + hundred));
    // A plain name needs no extension, so this check alone does not show that a file is a media
    // type.
    EXPECT_TRUE(MediaReference::isPlainFileName("readme"));

    // The extension is what follows the last dot, in lower case, which is why Photo.JPG is
    // accepted above. It is empty for a name without a dot or with nothing after it.
    EXPECT_EQ(MediaReference::fileExtension("Photo.JPG"), "jpg");
    EXPECT_EQ(MediaReference::fileExtension("archive.tar.gz"), "gz");
    EXPECT_EQ(MediaReference::fileExtension("ends."), "");
    EXPECT_EQ(MediaReference::fileExtension("none"), "");
    EXPECT_EQ(MediaReference::allowedExtensions().size(), 14u);
}

TEST(MediaReference, Problems)
{
    struct Case {
        MediaReference reference;
        std::optional<std::string> problem;
    };
    // The kind matters as well as the name, as a.gif is refused for a still image. A crop starting
    // at 0.6 and 0.5 wide ends at 1.1, outside the picture. The last case has a bad name and a
    // crop narrower than 0.02, which shows that the crop is judged first.
    for (auto const& c : std::vector<Case> {
             { { "a.JPG", MediaKind::image, MediaFit::fill }, std::nullopt },
             { { "movie.mov", MediaKind::video, MediaFit::fit }, std::nullopt },
             { { "a.png", MediaKind::image, MediaFit::fill, CropRect { 0, 0, 1, 1 } }, std::nullopt },
             { { "a.gif", MediaKind::image, MediaFit::fill }, "refers to a file that isn't allowed: a.gif" },
             { { "../a.png", MediaKind::image, MediaFit::fill }, "refers to a file that isn't allowed: ../a.png" },
             { { "a.png", MediaKind::image, MediaFit::fill, CropRect { 0.6, 0, 0.5, 0.5 } }, "has a crop area outside the picture" },
             { { "bad name", MediaKind::image, MediaFit::fill, CropRect { 0, 0, 0.01, 0.5 } }, "has a crop area outside the picture" },
         }) {
        SCOPED_TRACE(c.reference.file);
        EXPECT_EQ(c.reference.problem(), c.problem);
    }
}

TEST(MediaReference, Coding)
{
    MediaReference const cropped { "a.png", MediaKind::animatedImage, MediaFit::center, CropRect { 0.25, 0, 0.5, 1 } };
    auto const text = platform::encodeJson(cropped);
    // The text is compared exactly, so the order of the keys is fixed too. Without a crop the key
    // is left out and not written as null.
    EXPECT_EQ(text, R"({"file":"a.png","kind":"animatedImage","fit":"center","crop":{"x":0.25,"y":0,"width":0.5,"height":1}})");
    EXPECT_EQ(platform::decodeJson<MediaReference>(text), cropped);
    EXPECT_EQ(platform::encodeJson(MediaReference { "b.mp3", MediaKind::audio, MediaFit::fill }), R"({"file":"b.mp3","kind":"audio","fit":"fill"})");
    // Stored values are kept as they are until validation judges them.
    auto const odd = platform::decodeJson<MediaReference>(R"({"file":"../x","kind":"image","fit":"fill","crop":{"x":2,"y":0,"width":1,"height":1}})");
    EXPECT_EQ(odd.file, "../x");
    EXPECT_EQ(odd.crop->x, 2);

    struct Case {
        char const* json;
        char const* path;
    };
    // A missing key is reported at the object that lacks it, so a missing file gives an empty path
    // and a missing height gives crop. A wrong value is reported at its own key. Names of kinds
    // are matched by case.
    for (auto const& c : std::vector<Case> {
             { R"({"kind":"image","fit":"fill"})", "" },
             { R"({"file":"a.png","kind":"image","fit":"tile"})", "fit" },
             { R"({"file":"a.png","kind":"Image","fit":"fill"})", "kind" },
             { R"({"file":3,"kind":"image","fit":"fill"})", "file" },
             { R"({"file":"a.png","kind":"image","fit":"fill","crop":{"x":0,"y":0,"width":1}})", "crop" },
         }) {
        SCOPED_TRACE(c.json);
        try {
            platform::decodeJson<MediaReference>(c.json);
            // Without this, JSON that decodes by mistake would pass the test in silence.
            ADD_FAILURE() << "decoded";
        } catch (platform::DecodingError const& error) {
            EXPECT_EQ(error.codingPath(), c.path);
        }
    }
    EXPECT_NE(std::hash<MediaReference> {}(cropped), std::hash<MediaReference> {}(MediaReference { "a.png", MediaKind::animatedImage, MediaFit::center }));
}
