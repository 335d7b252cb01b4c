/*
 * Draws the brand icon, its layers and the menu-bar mark, then checks them by sampling pixels and
 * measuring ink instead of comparing stored pictures. Further tests write icon sets to temporary
 * folders and look at the files, the errors and what is left behind after a failure. Pixels are
 * addressed from the top, while drawing contexts measure y from the bottom. The ribbon's spine is
 * one shared object that drawing must not change, and the last test lays the pictures out on a
 * sheet for a person to look at.
 */
#include "TavraRender/BrandIconArt.hpp"

#include "BrandArtSupport.hpp"
#include "Platform/DrawingContext.hpp"
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"
#include "TavraRender/BrandIconError.hpp"
#include "TavraRender/BrandMark.hpp"
#include "TavraRender/RibbonT.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace tavras;
using platform::Image;
using platform::Rect;
namespace fs = std::filesystem;

namespace {

// Copies the bytes so whole pixels compare by value. Colours are stored multiplied by alpha, so
// they show the drawn colour directly just where alpha is 255.
std::array<int, 4> rgba(Image const& image, int x, int y)
{
    auto const* p = image.pixel(x, y);
    return { p[0], p[1], p[2], p[3] };
}

// Takes the colour as 0xRRGGBB, so 0xFF7300 means 255, 115 and 0. Alpha must be exactly 255, since
// a half-covered pixel would carry darkened colour bytes.
void expectColour(Image const& image, int x, int y, std::uint32_t rgb, int tolerance)
{
    auto const p = rgba(image, x, y);
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    EXPECT_EQ(p[3], 255);
    EXPECT_NEAR(p[0], static_cast<int>((rgb >> 16) & 0xFF), tolerance);
    EXPECT_NEAR(p[1], static_cast<int>((rgb >> 8) & 0xFF), tolerance);
    EXPECT_NEAR(p[2], static_cast<int>(rgb & 0xFF), tolerance);
}

// Light pixels where only the orange band and white text are drawn.
bool hasLightPixels(Image const& image, Rect box)
{
    // The box is cut down to whole pixels, and its far edges are left out.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.maxY()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.maxX()); ++x) {
            auto const p = rgba(image, x, y);
            // All three channels must be high. The band's orange has 115 green and no blue, so it
            // cannot pass for text.
            if (p[0] > 160 && p[1] > 160 && p[2] > 160)
                return true;
        }
    return false;
}

}

TEST(BrandIconArt, IconsetSizes)
{
    // Order matters as well as content: the app image's representations are matched to this list
    // by index, and a failed write leaves just the entries before it.
    std::vector<BrandIconArt::IconsetEntry> const expected { { "icon_16x16.png", 16 }, { "icon_16x16@2x.png", 32 },
        { "icon_32x32.png", 32 }, { "icon_32x32@2x.png", 64 }, { "icon_128x128.png", 128 }, { "icon_128x128@2x.png", 256 },
        { "icon_256x256.png", 256 }, { "icon_256x256@2x.png", 512 }, { "icon_512x512.png", 512 }, { "icon_512x512@2x.png", 1024 } };
    auto const& sizes = BrandIconArt::iconsetSizes();
    EXPECT_EQ(std::vector<BrandIconArt::IconsetEntry>(sizes.begin(), sizes.end()), expected);
    // The list must be one shared object, not a fresh copy for each call.
    EXPECT_EQ(&BrandIconArt::iconsetSizes(), &sizes);
}

TEST(BrandIconArt, Squircle)
{
    // Centre (512, 400), half sides 412 and 300. Unequal sides show up a mix-up of the two axes.
    Rect const rect { 100, 100, 824, 600 };
    auto const path = BrandIconArt::squircle(rect);
    auto const& elements = path.elements();
    // One point for each degree from 0 to 360 makes 361 elements, and the closing one makes 362.
    // So element 90 is a quarter of the way round and 45 an eighth.
    ASSERT_EQ(elements.size(), 362u);
    EXPECT_EQ(elements.front().kind, platform::Path::Kind::move);
    EXPECT_EQ(elements.front().points[0], (platform::Point { 924, 400 }));
    EXPECT_EQ(elements.back().kind, platform::Path::Kind::close);
    // The outline ends where it began. The y tolerance is wider because the sine of a full turn is
    // not quite zero in floating point, and the curve's small exponent enlarges that remainder.
    auto const last = elements[360].points[0];
    EXPECT_NEAR(last.x, 924, 1e-9);
    EXPECT_NEAR(last.y, 400, 1e-3);
    // A quarter of the way round it is at the top; an eighth of the way it
    // bulges far past the ellipse (0.5^0.2 of the half sides).
    EXPECT_NEAR(elements[90].points[0].y, 700, 1e-9);
    EXPECT_NEAR(elements[90].points[0].x, 512, 1e-3);
    EXPECT_NEAR(elements[45].points[0].x, 512 + (std::pow(0.5, 0.2) * 412), 1e-9);
    EXPECT_NEAR(elements[45].points[0].y, 400 + (std::pow(0.5, 0.2) * 300), 1e-9);
    auto const box = path.boundingBox();
    EXPECT_NEAR(box.x, 100, 1e-9);
    EXPECT_NEAR(box.maxY(), 700, 1e-9);
}

TEST(BrandIconArt, IconPlateRimAndShadow)
{
    // Both appearances share one geometry, so the same sample points serve for each.
    for (bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        auto const& colours = RibbonT::colourway(dark);
        auto const icon = BrandIconArt::image(1024, dark);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, 1024);
        EXPECT_EQ(icon->height, 1024);
        // The corners stay fully transparent, so neither the plate nor its shadow reaches them.
        EXPECT_EQ(rgba(*icon, 2, 2)[3], 0);
        EXPECT_EQ(rgba(*icon, 1021, 2)[3], 0);
        // The rim: 5 design units, its inner half inside the clip.
        expectColour(*icon, 101, 512, colours.edge, 2);
        // The face: the background gradient runs from the plate's top left
        // (its first colour) to its bottom right.
        expectColour(*icon, 175, 175, colours.background.front(), 3);
        expectColour(*icon, 850, 850, colours.background.back(), 3);
        // The shadow falls below the plate, not above it.
        EXPECT_GT(rgba(*icon, 512, 935)[3], 10);
        // The shadow must be visible yet faint. Rows 89 and 935 mirror each other about the middle
        // of the canvas, so the stronger alpha below comes from the shadow's offset.
        EXPECT_LT(rgba(*icon, 512, 935)[3], 100);
        EXPECT_LT(rgba(*icon, 512, 89)[3], rgba(*icon, 512, 935)[3]);
        // The letter crosses the centre in its gradient's colours.
        auto const centre = rgba(*icon, 512, 512);
        EXPECT_EQ(centre[3], 255);
        // Tells the letter from the plate: the light background's red exceeds its blue by at most
        // 36 (0xF3 less 0xCF), the light stroke's by at least 136 (0xE2 less 0x5A).
        EXPECT_GT(centre[0], centre[2] + 40);
    }
    // Guards against an appearance flag that is accepted but ignored.
    EXPECT_NE(BrandIconArt::image(64, false)->bytes, BrandIconArt::image(64, true)->bytes);
}

TEST(BrandIconArt, SmallIconKeepsATwoPixelRim)
{
    // At 16 pixels the rim is 2 device pixels wide before the clip (5 design
    // units would be a twelfth of a pixel), so the plate's outer column
    // takes on the rim's darker blue; the face inside does not.
    auto const icon = BrandIconArt::image(16, false);
    ASSERT_TRUE(icon);
    // Divides alpha back out, because the plate's outer column is partly transparent and its raw
    // blue would be low for that reason alone. The max() avoids a division by zero on an empty
    // pixel.
    auto const blue = [&](int x) { return rgba(*icon, x, 8)[2] * 255 / std::max(rgba(*icon, x, 8)[3], 1); };
    // The light rim's blue is 0xB0 against 0xCF to 0xEC in the face, which leaves room for a gap
    // of 15 even after blending.
    EXPECT_LT(blue(2), blue(3) - 15);
}

TEST(BrandIconArt, MarkFillsTheSquareAndPlateLayerSitsOnThePlate)
{
    auto const mark = BrandIconArt::mark(200, false);
    ASSERT_TRUE(mark);
    // The default threshold of 0 counts the faintest edge pixel as ink, so the box is the
    // outermost extent of the drawing.
    auto const markInk = test::inkBox(*mark);
    ASSERT_TRUE(markInk);
    // The ribbon's taller side spans the square; the other is centred.
    EXPECT_LE(markInk->y, 1);
    EXPECT_GE(markInk->maxY(), 199);
    EXPECT_NEAR(markInk->midX(), 100, 1.5);

    auto const layer = BrandIconArt::plateLayer(800, true);
    ASSERT_TRUE(layer);
    auto const layerInk = test::inkBox(*layer);
    ASSERT_TRUE(layerInk);
    // The letter's rectangle (10, 10, 80, 80) covers the canvas: its ink
    // lies where the ribbon's bounds map, 10 units to a hundred pixels.
    auto const ribbon = platform::strokeBounds(RibbonT::spine(), RibbonT::ribbonStroke());
    // 80 units over 800 pixels make ten pixels a unit: a bound at 20 units lands on pixel 100. The
    // tolerance of 1.5 allows for edge pixels that are partly covered.
    EXPECT_NEAR(layerInk->x, (ribbon.x - 10) * 10, 1.5);
    EXPECT_NEAR(layerInk->y, (ribbon.y - 10) * 10, 1.5);
    EXPECT_NEAR(layerInk->maxX(), (ribbon.maxX() - 10) * 10, 1.5);
    EXPECT_NEAR(layerInk->maxY(), (ribbon.maxY() - 10) * 10, 1.5);
    // The layer has no plate behind it, so its corner is empty.
    EXPECT_EQ(rgba(*layer, 2, 2)[3], 0);
}

TEST(BrandIconArt, DevBand)
{
    struct Case {
        int pixels;
        bool text;
    };
    // Sizes 31 and 32 lie on either side of the point where the text appears; smaller icons get
    // the bare band.
    for (auto const& c : { Case { 16, false }, Case { 31, false }, Case { 32, true }, Case { 128, true } }) {
        SCOPED_TRACE(c.pixels);
        auto const icon = BrandIconArt::image(c.pixels, true);
        ASSERT_TRUE(icon);
        auto const banded = BrandIconArt::withDevBand(*icon);
        ASSERT_TRUE(banded);
        EXPECT_EQ(banded->width, c.pixels);
        EXPECT_EQ(banded->height, c.pixels);
        double const w = c.pixels;
        // The band lies across the lower part: rows from the top.
        Rect const band { 0.1 * w, w - 0.35 * w, 0.8 * w, 0.22 * w };
        // Samples near the band's left end, clear of the centred text. At 16 pixels this is column
        // 2, row 12.
        expectColour(*banded, static_cast<int>(0.15 * w), static_cast<int>(band.midY()), 0xFF7300, 3);
        // Drawn in from the band's border, so pixels blended with the icon behind it are not taken
        // for text. At 32 pixels it runs from x 4.8 to 27.2.
        Rect const inside { band.x + 0.05 * w, band.y + 0.02 * w, band.width - 0.1 * w, band.height - 0.04 * w };
        EXPECT_EQ(hasLightPixels(*banded, inside), c.text);
        // Above the band the icon must come through byte for byte.
        EXPECT_EQ(rgba(*banded, c.pixels / 2, c.pixels / 8), rgba(*icon, c.pixels / 2, c.pixels / 8));
    }
}

TEST(BrandIconArt, DevTextIsCentredOnTheBand)
{
    // An empty picture leaves nothing but the band and its text to be found.
    auto const blank = Image::make(256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 0));
    auto const banded = BrandIconArt::withDevBand(*blank);
    ASSERT_TRUE(banded);
    // Orange has no blue, so a high blue value marks the white text. The bounds start inside out,
    // and maxX stays at -1 if no text was drawn.
    int minX = 256, maxX = -1, minY = 256, maxY = -1;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (banded->pixel(x, y)[2] > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    // The 1 is added because both ends are included: columns 100 to 155 have their middle at 128.
    EXPECT_NEAR((minX + maxX + 1) / 2.0, 128, 1.5);
    // The band reaches from 0.13 to 0.35 of the height above the bottom, so its middle is at 0.24,
    // here row 194.56.
    EXPECT_NEAR((minY + maxY + 1) / 2.0, 256 - (0.24 * 256), 1.5);
    // Heavy capitals about three quarters of the font size tall.
    EXPECT_NEAR(maxY - minY + 1, 0.15 * 256 * 0.73, 4);
}

TEST(BrandIconArt, AppImages)
{
    for (bool dev : { false, true }) {
        SCOPED_TRACE(dev ? "dev" : "plain");
        auto const set = dev ? BrandIconArt::devAppImage(false) : BrandIconArt::appImage(false);
        // The set and each of its representations share one size of 512, whatever their pixel
        // counts, so they count as versions of one picture.
        EXPECT_EQ(set.size, (platform::Size { 512, 512 }));
        ASSERT_EQ(set.representations.size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            auto const& representation = set.representations[i];
            // Representations follow the order of iconsetSizes(), which is what lets one index
            // serve both.
            EXPECT_EQ(representation.image->width, BrandIconArt::iconsetSizes()[i].pixels);
            EXPECT_EQ(representation.size, set.size);
        }
        // At 16 pixels the band covers rows 10.4 to 13.9, so the pixel at (3, 11) lies inside it.
        // High red with almost no blue occurs there just when the band is drawn.
        auto const& small = *set.representations[0].image;
        bool const orange = rgba(small, 3, 11)[0] > 240 && rgba(small, 3, 11)[2] < 20;
        EXPECT_EQ(orange, dev);
    }
}

TEST(BrandIconArt, WriteIconset)
{
    test::TemporaryFolder temporary;
    // The parent folder does not exist yet, so the writer has to create the whole path.
    auto const folder = temporary.path() / "missing" / "Tavras.iconset";
    BrandIconArt::writeIconset(folder, false);
    std::set<std::string> names;
    for (auto const& item : fs::directory_iterator(folder))
        names.insert(item.path().filename().string());
    std::set<std::string> expected;
    for (auto const& entry : BrandIconArt::iconsetSizes())
        expected.insert(entry.name);
    // Comparing sets also catches stray files left in the folder, not just missing ones.
    EXPECT_EQ(names, expected);
    for (auto const& entry : BrandIconArt::iconsetSizes()) {
        SCOPED_TRACE(entry.name);
        // std::get throws if the variant holds the error instead, which fails the test at this
        // entry.
        auto const source = std::get<platform::ImageSource>(platform::ImageSource::fromFile(folder / entry.name));
        auto const picture = std::get<platform::ImageHandle>(source.image(0));
        EXPECT_EQ(picture->width, entry.pixels);
        EXPECT_EQ(picture->height, entry.pixels);
    }
    auto const big = std::get<platform::ImageSource>(platform::ImageSource::fromFile(folder / "icon_512x512@2x.png"));
    // The largest file must decode to exactly the pixels that were drawn, so writing loses
    // nothing.
    EXPECT_EQ(*std::get<platform::ImageHandle>(big.image(0)), *BrandIconArt::image(1024, false));
}

TEST(BrandIconArt, WritingStopsAtTheFirstFailureAndKeepsWhatWasWritten)
{
    test::TemporaryFolder temporary;
    auto const folder = temporary.path() / "set.iconset";
    // A folder standing where the fifth file belongs makes that write fail after four have
    // succeeded.
    fs::create_directories(folder / "icon_128x128.png");
    try {
        BrandIconArt::writeIconset(folder, true);
        // Without this line a writer that swallowed the error would go unnoticed.
        FAIL() << "no error";
    } catch (BrandIconError const& error) {
        EXPECT_EQ(error.kind(), BrandIconError::Kind::writing);
        EXPECT_EQ(error.file(), folder / "icon_128x128.png");
    }
    std::set<std::string> names;
    for (auto const& item : fs::directory_iterator(folder))
        names.insert(item.path().filename().string());
    // The first four files stay and no later one appears. The fifth name is the blocking folder
    // itself, which must not be replaced.
    EXPECT_EQ(names, (std::set<std::string> { "icon_16x16.png", "icon_16x16@2x.png", "icon_32x32.png", "icon_32x32@2x.png", "icon_128x128.png" }));
    EXPECT_TRUE(fs::is_directory(folder / "icon_128x128.png"));

    std::ofstream(temporary.path() / "plain-file") << "x";
    // A folder cannot be made below a plain file. That failure surfaces as the filesystem's own
    // error, not as a BrandIconError.
    EXPECT_THROW(BrandIconArt::writeIconset(temporary.path() / "plain-file" / "set.iconset", false), fs::filesystem_error);
}

TEST(BrandIconArt, WritePNGRoundTrips)
{
    test::TemporaryFolder temporary;
    auto const icon = BrandIconArt::image(32, true);
    auto const file = temporary.path() / "icon.png";
    BrandIconArt::writePNG(*icon, file);
    auto const source = std::get<platform::ImageSource>(platform::ImageSource::fromFile(file));
    EXPECT_EQ(*std::get<platform::ImageHandle>(source.image(0)), *icon);
    // The target is a folder, so the file cannot be written and the failure arrives as a
    // BrandIconError.
    EXPECT_THROW(BrandIconArt::writePNG(*icon, temporary.path()), BrandIconError);
}

TEST(BrandMark, Bitmaps)
{
    platform::GraphicsColor const black { 0, 0, 0, 1 };
    // A scale of 0 would give a picture without pixels, so the result is null.
    EXPECT_EQ(BrandMark::bitmap(0, black), nullptr);
    for (int scale : BrandMark::scales) {
        SCOPED_TRACE(scale);
        // Pure red makes any other colour in the bitmap easy to spot.
        auto const mark = BrandMark::bitmap(scale, { 1, 0, 0, 1 });
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->width, 18 * scale);
        EXPECT_EQ(mark->height, 18 * scale);
        EXPECT_EQ(mark->scale, scale);
        // Counts just pixels that are at least half covered, which puts the box on the shape's
        // true edge instead of its soft fringe.
        auto const ink = test::inkBox(*mark, 127);
        ASSERT_TRUE(ink);
        // Fitted into (1.1, 0.9, 15.8, 16.2) points around (9, 9): the
        // ribbon is taller than wide, so its height fills 16.2 points.
        EXPECT_NEAR(ink->midX(), 9.0 * scale, 0.75);
        EXPECT_NEAR(ink->midY(), 9.0 * scale, 0.75);
        EXPECT_NEAR(ink->height, 16.2 * scale, 1.0);
        EXPECT_LE(ink->width, 15.8 * scale + 1);
        // Colours are multiplied by alpha, so red must equal alpha in each pixel: a half-covered
        // one is (128, 0, 0, 128). Green or blue would mean another colour got in.
        bool onlyRed = true;
        for (std::size_t i = 0; i < mark->bytes.size(); i += 4)
            onlyRed = onlyRed && mark->bytes[i] == mark->bytes[i + 3] && mark->bytes[i + 1] == 0 && mark->bytes[i + 2] == 0;
        EXPECT_TRUE(onlyRed);
    }
}

TEST(RibbonT, ColourwaysAndGradient)
{
    auto const& light = RibbonT::colourway(false);
    auto const& dark = RibbonT::colourway(true);
    EXPECT_NE(light.stroke, dark.stroke);
    EXPECT_NE(light.background, dark.background);
    EXPECT_NE(light.edge, dark.edge);
    EXPECT_EQ(light, (RibbonT::Colourway { { 0xE2B45A, 0xA8701F }, { 0xFDF8EC, 0xF3E8CF }, 0xE6D6B0 }));
    // Changing the edge by one step is enough to break equality, so the comparison covers that
    // field too.
    EXPECT_NE(light, (RibbonT::Colourway { light.stroke, light.background, 0xE6D6B1 }));

    // Colours are spread evenly from 0 to 1, so the second of three sits at 0.5. Channels are
    // divided by 255, and alpha is 1.
    auto const stops = RibbonT::gradient({ 0xFF0000, 0x00FF80, 0x0000FF });
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0], (platform::GradientStop { 0, { 1, 0, 0, 1 } }));
    EXPECT_EQ(stops[1], (platform::GradientStop { 0.5, { 0, 1, 128 / 255.0, 1 } }));
    EXPECT_EQ(stops[2].location, 1);
}

TEST(RibbonT, SpineIsSharedAndUnchangedByDrawing)
{
    auto const& spine = RibbonT::spine();
    // A copy, not a reference: comparing the shared object with itself could never fail.
    auto const before = spine;
    EXPECT_EQ(&RibbonT::spine(), &spine);
    // Index 7 is read below, so a shorter path must stop the test.
    ASSERT_EQ(spine.elements().size(), 8u);
    EXPECT_EQ(spine.elements()[0].points[0], (platform::Point { 74.0, 23.5 }));
    EXPECT_EQ(spine.elements()[7].points[0], (platform::Point { 26.0, 77.5 }));
    // The pictures are thrown away; drawing them is what might disturb the shared spine.
    BrandIconArt::image(64, false);
    BrandIconArt::mark(64, true);
    EXPECT_EQ(RibbonT::spine(), before);
}

// The icon in both appearances at its sizes, the mark, the plate layer, the
// development band and the menu-bar mark, on one sheet to look at.
TEST(BrandIconArt, ContactSheet)
{
    int const width = 2200, height = 2600;
    auto sheet = platform::DrawingContext::bitmap(width, height, true);
    ASSERT_TRUE(sheet);
    // Enlarged pictures then show hard pixels instead of blurred ones.
    sheet->setInterpolation(false);
    // Each appearance on a panel of its own: light above, dark below.
    for (bool dark : { false, true }) {
        // y grows upwards here, so the light panel fills 1300 to 2600 and the dark one 0 to 1300.
        double const panelTop = dark ? height / 2.0 : height;
        sheet->setFillColor(platform::grayColor(dark ? 0.13 : 0.92));
        sheet->fill(Rect { 0, panelTop - height / 2.0, static_cast<double>(width), height / 2.0 });
        double x = 20;
        double const top = panelTop - 20;
        // Hangs each picture from a common top edge and moves x on past it with a gap of 20, so
        // the order of the calls is the order on the sheet.
        auto place = [&](platform::Image const& image, double zoom = 1) {
            double const w = image.width * zoom, h = image.height * zoom;
            sheet->draw(image, { x, top - h, w, h });
            x += w + 20;
        };
        for (int pixels : { 16, 32, 64, 256, 1024 })
            place(*BrandIconArt::image(pixels, dark));
        x = 20;
        // The tallest picture in the first row is 1024 high, so the second row starts 40 below it.
        double const second = top - 1024 - 40;
        auto placeBelow = [&](platform::Image const& image, double zoom = 1) {
            double const w = image.width * zoom, h = image.height * zoom;
            sheet->draw(image, { x, second - h, w, h });
            x += w + 20;
        };
        // Eight times 16 gives 128, the height of the unscaled pictures beside it.
        placeBelow(*BrandIconArt::image(16, dark), 8);
        placeBelow(*BrandIconArt::mark(128, dark));
        placeBelow(*BrandIconArt::plateLayer(128, dark));
        for (int pixels : { 16, 32, 128 })
            placeBelow(*BrandIconArt::withDevBand(*BrandIconArt::image(pixels, dark)));
        placeBelow(*BrandIconArt::withDevBand(*BrandIconArt::image(32, dark)), 4);
        for (int scale : BrandMark::scales)
            placeBelow(*BrandMark::bitmap(scale, dark ? platform::GraphicsColor { 1, 1, 1, 1 } : platform::GraphicsColor { 0, 0, 0, 1 }));
        placeBelow(*BrandMark::bitmap(2, dark ? platform::GraphicsColor { 1, 1, 1, 1 } : platform::GraphicsColor { 0, 0, 0, 1 }), 4);
    }
    auto png = platform::encodePNG(*sheet->makeImage());
    // The variant holds the file's bytes on success; anything else must stop before std::get.
    ASSERT_TRUE(std::holds_alternative<std::string>(png));
    // Goes to the build folder, where it stays for viewing; its pixels are not checked.
    platform::writeAtomically(fs::path(TAVRAS_BUILD_DIR) / "brand-art.png", std::get<std::string>(png));
}
