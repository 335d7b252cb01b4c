/*
 * Checks the content catalogue, the sprite and picture caches it shares, and the conversion of a
 * pixel canvas to an image. The tests on real content share one catalogue, built on first use from
 * the source tree's picture folder, while the picture cache tests write PNG files to a temporary
 * folder. Comparing two image handles tests identity: equal handles mean the cache gave back the
 * same object, and equal pixels are compared through the pointers. Misses are expected as null or
 * nullopt, and a catalogue without looks or scenes as a thrown error.
 */
#include "TavraRender/CanvasImage.hpp"
#include "TavraRender/ContentCatalog.hpp"

#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"
#include "TavraKit/ContentError.hpp"
#include "TavraKit/PixelCanvas.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace tavras;

namespace {

std::filesystem::path const pictureFolder = std::filesystem::path(TAVRAS_SOURCE_DIR) / "Resources" / "PixelScenes";

ContentCatalog const& catalog()
{
    // Built on the first call and kept until the process ends, so references into it stay valid
    // and tests in one run share its filled caches.
    static ContentCatalog const shared(std::make_shared<ScenePictures>(pictureFolder));
    return shared;
}

std::string pngOf(PixelCanvas const& canvas)
{
    // The canvas must have pixels: makeCGImage gives null for an empty one, which may not be
    // dereferenced. A failed encoding makes std::get throw, which fails the test.
    return std::get<std::string>(platform::encodePNG(*makeCGImage(canvas)));
}

}

TEST(ContentCatalog, LoadsTheBuiltInContentOnce)
{
    auto const& content = catalog();
    EXPECT_EQ(content.scenes().size(), 16u);
    EXPECT_EQ(content.companions().size(), 10u);
    EXPECT_EQ(content.looks().size(), 25u);
    EXPECT_EQ(content.sceneIDs().size(), 16u);
    EXPECT_TRUE(content.companionIDs().contains("mochi"));
    EXPECT_EQ(content.offeredScenes().size(), 16u);
    EXPECT_EQ(content.companion("mochi")->id, "mochi");
    // An unknown id and an absent id both give nullopt instead of an error.
    EXPECT_EQ(content.companion("nobody"), std::nullopt);
    EXPECT_EQ(content.companion(std::nullopt), std::nullopt);
}

TEST(ContentCatalog, SceneContentSharesTheCataloguesCaches)
{
    auto const& content = catalog();
    EXPECT_EQ(content.scene(std::nullopt), std::nullopt);
    EXPECT_EQ(content.scene("no-such-scene"), std::nullopt);
    auto sakura = content.scene("sakura-hills");
    ASSERT_TRUE(sakura);
    EXPECT_EQ(sakura->scene.id, "sakura-hills");
    EXPECT_EQ(sakura->images, content.images());
    EXPECT_EQ(sakura->pictures, content.pictures());
    // Comparing addresses proves that the scene uses the very library of the catalogue's image
    // cache, not an equal copy.
    EXPECT_EQ(&sakura->library(), &content.images()->library());

    auto picture = sakura->picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 480);
    EXPECT_EQ(picture->height, 270);
    EXPECT_EQ(sakura->picture(), picture);
}

TEST(ContentCatalog, HiddenScenesAreNotOfferedButStayReachable)
{
    auto const& content = catalog();
    // A hidden key is a prefix and a scene id joined by a slash. One key takes one of the 16
    // scenes away and leaves 15.
    auto offered = content.offeredScenes({ "pixel/cozy-cabin" });
    EXPECT_EQ(offered.size(), 15u);
    EXPECT_TRUE(std::ranges::none_of(offered, [](auto const& s) { return s.id == "cozy-cabin"; }));
    EXPECT_TRUE(content.sceneIDs().contains("cozy-cabin"));
    EXPECT_TRUE(content.scene("cozy-cabin"));
    // Keys with either prefix count, so these two scenes leave 16 - 2 = 14.
    EXPECT_EQ(content.offeredScenes({ "pixelLive/cozy-cabin", "pixel/zen-garden" }).size(), 14u);
}

TEST(ContentCatalog, WithoutLooksOrScenesThereIsNoCatalogue)
{
    auto readers = ContentCatalog::Readers::live();
    auto noLooks = readers;
    noLooks.looks = [](auto const&, auto const&) { return std::vector<Look> {}; };
    auto noScenes = readers;
    noScenes.scenes = [](SpriteLibrary const&) { return std::vector<SceneDefinition> {}; };
    // One default look is supplied here, so the empty scene list is what makes the constructor
    // throw, not a lack of looks.
    noScenes.looks = [](auto const&, auto const&) { return std::vector<Look> { Look {} }; };
    for (auto const& broken : { noLooks, noScenes }) {
        try {
            ContentCatalog content(std::make_shared<ScenePictures>(std::nullopt), broken);
            // Reached only when the constructor returns normally. An exception of another type
            // passes the handler below and fails the test as well.
            ADD_FAILURE() << "built a catalogue";
        } catch (ContentError const& error) {
            EXPECT_EQ(error, ContentError::invalidScene("-", "no built-in content found"));
        }
    }

    auto badSprites = readers;
    badSprites.spriteLibrary = [] { return SpriteLibrary::fromJson("[{}]"); };
    EXPECT_ANY_THROW(ContentCatalog(std::make_shared<ScenePictures>(std::nullopt), badSprites));
}

TEST(SpriteImages, DrawsEachFrameOncePerScale)
{
    // A fresh cache over the shared library, so no image drawn by another test is in it yet.
    SpriteImages images(catalog().images()->library());
    auto big = images.image("petal", "petal-1", 4);
    ASSERT_NE(big, nullptr);
    // The frame is 3 by 2 pixels, so scale 4 gives 12 by 8.
    EXPECT_EQ(big->width, 12);
    EXPECT_EQ(big->height, 8);
    EXPECT_EQ(images.image("petal", "petal-1", 4), big);
    auto plain = images.image("petal", "petal-1", 1);
    // Scale 0 draws the same pixels as scale 1 but is remembered separately: the handles differ
    // while the images are equal.
    auto zero = images.image("petal", "petal-1", 0);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(zero, nullptr);
    EXPECT_NE(plain, zero);
    EXPECT_EQ(*plain, *zero);
    EXPECT_EQ(plain->width, 3);
    EXPECT_EQ(plain->height, 2);
    EXPECT_EQ(images.image(SpriteReference { "petal", "petal-1" }), plain);
    // Asked twice so that a miss gives null on a repeated request too.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(images.image("petal", "no-frame", 1), nullptr);
        EXPECT_EQ(images.image("no-sprite", "petal-1", 1), nullptr);
    }
}

TEST(ScenePictures, NeverRemembersAMiss)
{
    EXPECT_EQ(ScenePictures(std::nullopt).image("sakura-hills.png"), nullptr);

    test::TemporaryFolder folder;
    ScenePictures pictures(folder.path());
    EXPECT_EQ(pictures.image("a.png"), nullptr);
    // A file that can't be decoded is a miss like an absent one. Neither is remembered, so the
    // valid picture written next loads under the same name.
    platform::writeAtomically(folder.path() / "a.png", "not a picture");
    EXPECT_EQ(pictures.image("a.png"), nullptr);
    platform::writeAtomically(folder.path() / "a.png", pngOf(PixelCanvas(4, 3, { 10, 20, 30, 255 })));
    auto image = pictures.image("a.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    // With the file gone, the same handle can come only from memory.
    std::filesystem::remove(folder.path() / "a.png");
    EXPECT_EQ(pictures.image("a.png"), image);
}

TEST(ScenePictures, DropsTheOldestPicturesBeyondItsCap)
{
    test::TemporaryFolder folder;
    for (auto name : { "a.png", "b.png" })
        platform::writeAtomically(folder.path() / name, pngOf(PixelCanvas(4, 4, { 1, 2, 3, 255 })));
    // A 4 by 4 picture at four bytes a pixel takes 64 bytes, so the cap has room for one, and
    // loading b.png pushes a.png out.
    ScenePictures pictures(folder.path(), 64);
    auto a = pictures.image("a.png");
    EXPECT_EQ(pictures.image("a.png"), a);
    pictures.image("b.png");
    // Without this the dropped picture would be read from disk again and the eviction would not
    // show.
    std::filesystem::remove(folder.path() / "a.png");
    EXPECT_EQ(pictures.image("a.png"), nullptr);
    EXPECT_NE(pictures.image("b.png"), nullptr);
}

TEST(ScenePictures, TheBundledFolderIsBesideTheBinarysFolder)
{
    test::TemporaryFolder folder;
    auto contents = folder.path() / "Tavras.saver" / "Contents";
    std::filesystem::create_directories(contents / "MacOS");
    // The folder is looked for beside the one that holds the binary, and needs Resources to exist.
    // PixelScenes itself is never created here, yet its path is returned.
    EXPECT_EQ(ScenePictures::bundledFolder(contents / "MacOS" / "libTavrasSaver.so"), std::nullopt);
    std::filesystem::create_directories(contents / "Resources");
    EXPECT_EQ(ScenePictures::bundledFolder(contents / "MacOS" / "libTavrasSaver.so"), contents / "Resources" / "PixelScenes");
}

TEST(ContentCatalog, ScenesWithoutAPictureHaveNone)
{
    // A local copy, so the picture name can be changed without touching the shared catalogue.
    auto content = *catalog().scene("sakura-hills");
    content.scene.pixelArt.picture.reset();
    EXPECT_EQ(content.picture(), nullptr);
    content.scene.pixelArt.picture = "missing.png";
    EXPECT_EQ(content.picture(), nullptr);
}

TEST(CanvasImage, PremultipliesAndRefusesEmptyCanvases)
{
    EXPECT_EQ(makeCGImage(PixelCanvas(0, 7, { 0, 0, 0, 255 })), nullptr);
    EXPECT_EQ(makeCGImage(PixelCanvas()), nullptr);
    auto image = makeCGImage(PixelCanvas(1, 1, { 255, 0, 0, 128 }));
    ASSERT_NE(image, nullptr);
    // Red becomes 255 × 128 / 255 = 128, and alpha stays 128.
    EXPECT_EQ(image->bytes, (std::vector<std::uint8_t> { 128, 0, 0, 128 }));
}
