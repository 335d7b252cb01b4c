// Draws a seeded companion through the layer tree and the compositor, as the
// app would: a strip of frames over half a minute and a sheet of every home
// and toy picture, written to build/companion/ to be looked at.

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/Transform3D.hpp"
#include "TavraKit/BallPhysics.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/CompanionPairing.hpp"
#include "TavraKit/CompanionPlacement.hpp"
#include "TavraKit/PetBrain.hpp"
#include "TavraKit/PetSize.hpp"
#include "TavraKit/PetToyArt.hpp"
#include "TavraRender/CanvasImage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <variant>

using namespace tavras;

namespace {

std::filesystem::path const outputFolder = std::filesystem::path(TAVRAS_BUILD_DIR) / "companion";

// Scene sizes are in points and the compositor renders at scale 1, so they are also the picture's
// pixels. With y growing upwards, floorY is both the ground strip's height and the line things
// stand on.
constexpr int sceneWidth = 480;
constexpr int sceneHeight = 140;
constexpr double floorY = 12;

// A failed assertion here ends only this helper; the calling test carries on with the failure
// recorded.
void writePNG(platform::Image const& image, std::filesystem::path const& path)
{
    auto encoded = platform::encodePNG(image);
    auto const* bytes = std::get_if<std::string>(&encoded);
    ASSERT_NE(bytes, nullptr);
    std::ofstream(path, std::ios::binary) << *bytes;
}

// One frame of a sprite shown in a layer at `scale` points a pixel, its
// bottom-left corner at (x, y), mirrored when asked.
void show(platform::Layer& layer, PixelSprite const& sprite, std::string const& frame, double x, double y, double scale, bool mirrored = false)
{
    auto canvas = sprite.canvas(frame);
    ASSERT_TRUE(canvas) << sprite.name << " " << frame;
    layer.setContents(makeCGImage(*canvas));
    // Nearest-neighbour scaling keeps the enlarged sprite pixels hard-edged.
    layer.setMagnificationFilter(platform::ScalingFilter::nearest);
    // Layers are reused from frame to frame, so the last mirror or spin is cleared before the
    // frame is set, and a new transform goes on only afterwards.
    layer.setTransform(platform::Transform3D::identity());
    layer.setFrame({ x, y, static_cast<double>(sprite.width) * scale, static_cast<double>(sprite.height) * scale });
    if (mirrored)
        layer.setTransform(platform::Transform3D::scale(-1, 1));
    layer.setHidden(false);
}

// Frames laid out in rows, `columns` wide, on a dark ground.
platform::ImageHandle sheet(std::vector<platform::ImageHandle> const& frames, int columns, int gap)
{
    // The first frame sets the cell size for the whole sheet, so the list must not be empty and
    // its frames must share one size.
    int const w = frames.front()->width;
    int const h = frames.front()->height;
    // Rounds up so a part-filled row still gets its space: 31 frames in 4 columns give (31 + 3) /
    // 4 = 8 rows.
    int const rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    int const width = (columns * (w + gap)) + gap;
    int const height = (rows * (h + gap)) + gap;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4, 0);
    // Sets every alpha byte, leaving opaque black in the gaps and in unused cells.
    for (std::size_t i = 3; i < bytes.size(); i += 4)
        bytes[i] = 255;
    for (std::size_t n = 0; n < frames.size(); ++n) {
        // With 480 by 140 frames, 4 columns and a gap of 4, frame 5 falls in column 1, row 1, at
        // left 488 and top 148.
        int const left = gap + (static_cast<int>(n) % columns) * (w + gap);
        int const top = gap + (static_cast<int>(n) / columns) * (h + gap);
        for (int y = 0; y < h; ++y)
            std::memcpy(&bytes[((static_cast<std::size_t>(top + y) * width) + left) * 4], frames[n]->pixel(0, y), static_cast<std::size_t>(w) * 4);
    }
    return platform::Image::make(width, height, std::move(bytes));
}

}

TEST(CompanionFramesRender, SeededPetOverHalfAMinute)
{
    std::filesystem::create_directories(outputFolder / "frames");
    auto const library = BuiltInContent::spriteLibrary();
    auto const pets = BuiltInContent::pets(library);
    auto const pet = std::find_if(pets.begin(), pets.end(), [](BuiltInPet const& p) { return p.id == "scout"; });
    ASSERT_NE(pet, pets.end());
    PixelSprite const& art = *library[pet->sprite];
    double const scale = static_cast<double>(pixelScale(PetSize::medium));
    double const petWidth = static_cast<double>(art.width) * scale;

    HomeStyle const style = HomeStyles::resolved(HomeStyle::automatic, pet->id);
    PixelSprite const& home = PetToyArt::sprite(style);
    auto const nap = PetToyArt::napSpot(style);
    double const homeX = 300;
    // nap.x is a fraction of the home's width, so it is scaled to points and added to the home's
    // left edge.
    double const napCentre = homeX + (nap.x * static_cast<double>(home.width) * scale);
    ToyKind const toy = CompanionPairing::byCompanionID().at(pet->id).toys.front();
    PixelSprite const& toyArt = PetToyArt::sprite(toy);

    auto root = platform::Layer::make();
    root->setBounds({ 0, 0, sceneWidth, sceneHeight });
    root->setBackgroundColor(platform::GraphicsColor { 0.55, 0.72, 0.86, 1 });
    auto ground = platform::Layer::make();
    ground->setFrame({ 0, 0, sceneWidth, floorY });
    ground->setBackgroundColor(platform::GraphicsColor { 0.36, 0.55, 0.30, 1 });
    auto back = platform::Layer::make();
    auto body = platform::Layer::make();
    auto front = platform::Layer::make();
    auto ball = platform::Layer::make();
    root->setSublayers({ ground, back, body, front, ball });
    show(*back, home, "back", homeX, floorY, scale);
    show(*front, home, "front", homeX, floorY, scale);
    ball->setHidden(true);

    DockRect const display { 0, 0, sceneWidth, sceneHeight };
    double const startX = 120;
    auto const range = CompanionPlacement::strollRange(startX, floorY, petWidth, static_cast<double>(art.height) * scale, display, std::nullopt);
    // The fixed seed makes the pet's choices repeat from run to run, which the timed story below
    // leans on.
    PetBrain brain(startX, PetBehavior::preset(PetEnergy::playful), 2024);
    std::optional<BallPhysics> thrown;
    double toyTime = 0;
    bool atHome = false;

    platform::Compositor compositor;
    std::vector<platform::ImageHandle> strip;
    std::string log;
    double const step = 1.0 / 30;
    int const frames = 30 * 30;
    // The end is included: 901 steps cover 0 to 30 s, and a picture every 30 steps makes 31.
    for (int n = 0; n <= frames; ++n) {
        double const t = n * step;
        // The story: left alone, sent home to nap, poked awake, a ball thrown.
        if (n == 12 * 30)
            brain.walk(napCentre);
        // Arrival time depends on the walk, so the nap waits until the pet is idle within half a
        // point of the spot. atHome keeps sleep() from being called again on later steps.
        if (brain.activity() == PetActivity::idle && !atHome && t > 12 && t < 20 && std::abs(brain.x() - napCentre) < 0.5) {
            brain.sleep(6);
            atHome = true;
        }
        if (n == 22 * 30) {
            brain.poke();
            atHome = false;
        }
        if (n == 24 * 30) {
            // Two samples 0.05 s apart, 20 points left and 15 up, describe a drag of 400 points a
            // second leftwards and 300 upwards.
            std::vector<BallPhysics::Sample> const gesture { { 0, brain.x(), 60 }, { 0.05, brain.x() - 20, 75 } };
            auto const v = BallPhysics::throwVelocity(gesture);
            thrown = BallPhysics(brain.x(), 60, v.x, v.y);
        }
        // Step 0 draws the starting state before anything moves.
        if (n > 0) {
            double const before = brain.x();
            brain.update(step, range, 0);
            // Facing is checked only when the pet has really moved, since a standing pet may look
            // either way.
            if (brain.activity() == PetActivity::walking && brain.x() != before) {
                EXPECT_EQ(brain.x() > before, brain.isFacingRight()) << "faces the way it walks at " << t;
            }
            if (thrown) {
                // The ball's height is measured from the floor, so its ceiling is the scene height
                // less floorY, 128 points. A ball thrown on this step already moves on it.
                thrown->step(step, { 0, sceneWidth }, sceneHeight - floorY);
                toyTime += step;
            }
        }

        auto const frame = art.frameName(std::string(animationName(brain.activity())), brain.animationTime());
        ASSERT_TRUE(frame);
        // The feet stand on the floor line whatever blank rows the frame has below them.
        double const blankBelow = static_cast<double>(art.transparentRowsAtBottom(*frame)) * scale;
        // Both conditions are needed: the pet can wake while atHome is still set, and being asleep
        // alone does not place it in the home.
        bool const napping = atHome && brain.activity() == PetActivity::sleeping;
        // Only a napping pet lies between its home's back and front.
        root->setSublayers(napping ? std::vector { ground, back, body, front, ball } : std::vector { ground, back, front, body, ball });
        // A napping pet is pinned to the exact spot, as it may have stopped up to half a point
        // away, and is raised by the home's lift, given in sprite pixels.
        double const centre = napping ? napCentre : brain.x();
        double const bottom = napping ? floorY + (static_cast<double>(nap.lift) * scale) : floorY + brain.height();
        // The centre becomes a left edge here. The art faces right, so the pet is mirrored when it
        // looks left.
        show(*body, art, *frame, centre - (petWidth / 2), bottom - blankBelow, scale, !brain.isFacingRight());

        if (thrown) {
            auto const names = PetToyArt::frameNames(toy);
            // Toy time starts with the throw and its frames loop: at 8 frames a second with 4
            // names, 0.6 s gives 4, which wraps to frame 0.
            auto const index = static_cast<std::size_t>(toyTime * PetToyArt::framesPerSecond(toy)) % names.size();
            double const size = static_cast<double>(toyArt.width) * scale;
            show(*ball, toyArt, names[index], thrown->x() - (size / 2), floorY + thrown->height(), scale);
            // Rolling without slipping turns the ball by distance over radius, negative because
            // moving right turns it clockwise with y upwards. This must follow show(), which
            // resets the transform.
            if (spinsWhenRolling(toy))
                ball->setTransform(platform::Transform3D::rotation(-thrown->x() / (size / 2)));
        }

        // The pet and ball advance 30 times a second, but only whole seconds are rendered and
        // logged.
        if (n % 30 == 0) {
            auto image = compositor.render(*root, t, sceneWidth, sceneHeight, 1);
            ASSERT_TRUE(image);
            char name[32];
            std::snprintf(name, sizeof name, "frame-%02d.png", n / 30);
            writePNG(*image, outputFolder / "frames" / name);
            strip.push_back(image);
            char line[96];
            std::snprintf(line, sizeof line, "%2d s  %-8s x %6.1f  %s%s\n", n / 30, std::string(platform::rawValue(brain.activity())).c_str(), brain.x(),
                brain.isFacingRight() ? "facing right" : "facing left", napping ? "  at home" : "");
            log += line;
        }
    }
    // The throw at 24 s leaves the ball 6 s to settle.
    EXPECT_TRUE(thrown && thrown->isResting()) << "the ball comes to rest within the half minute";
    writePNG(*sheet(strip, 4, 4), outputFolder / "strip.png");
    std::ofstream(outputFolder / "strip.txt") << log;
}

TEST(CompanionFramesRender, EveryHomeAndToyAtFourTimes)
{
    std::filesystem::create_directories(outputFolder);
    double const scale = 4;
    // A cell holds 40 sprite pixels at 4 points each, 160 in all. Every cell is this size whatever
    // its sprite, as sheet() requires.
    int const cell = 40 * 4;
    std::vector<std::pair<PixelSprite const*, std::string>> pictures;
    for (auto style : platform::allCases<HomeStyle>()) {
        // The automatic style stands for a choice made per pet and is resolved to another style,
        // so it has no picture of its own here.
        if (style == HomeStyle::automatic)
            continue;
        pictures.emplace_back(&PetToyArt::sprite(style), "back");
        pictures.emplace_back(&PetToyArt::sprite(style), "front");
    }
    for (auto toy : platform::allCases<ToyKind>()) {
        // Each animation frame of a toy gets its own cell, just as a home's back and front do.
        for (auto const& name : PetToyArt::frameNames(toy))
            pictures.emplace_back(&PetToyArt::sprite(toy), name);
    }
    platform::Compositor compositor;
    std::vector<platform::ImageHandle> cells;
    for (auto const& [sprite, frame] : pictures) {
        auto root = platform::Layer::make();
        root->setBounds({ 0, 0, static_cast<double>(cell), static_cast<double>(cell) });
        root->setBackgroundColor(platform::GraphicsColor { 0.80, 0.82, 0.86, 1 });
        auto picture = platform::Layer::make();
        root->addSublayer(picture);
        double const w = static_cast<double>(sprite->width) * scale;
        double const h = static_cast<double>(sprite->height) * scale;
        // Centres the sprite in its cell: one 30 pixels wide is drawn 120 wide, leaving 20 on
        // either side.
        show(*picture, *sprite, frame, (cell - w) / 2, (cell - h) / 2, scale);
        auto image = compositor.render(*root, 0, cell, cell, 1);
        ASSERT_TRUE(image);
        cells.push_back(image);
    }
    writePNG(*sheet(cells, 6, 6), outputFolder / "homes-and-toys.png");
}
