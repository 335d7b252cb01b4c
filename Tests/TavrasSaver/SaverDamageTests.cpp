/*
 * Draws the live saver view at 240 successive instants in two ways, over the frame kept from
 * before and as a whole frame, and requires both to match byte for byte. LiveSaver puts pictures
 * and perhaps a snapshot in a fixture bundle, makes the view on it and waits for background work
 * before starting the animation. Both renders of a frame use the same layer tree and the same time
 * t, so a difference can only come from how the frame was drawn.
 */
#include "Platform/Compositor/Compositor.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavrasSaver/SaverFixture.hpp"
#include "TavrasSaver/TavrasSaverView.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavras;
using test::SaverFixture;

namespace {

// The saver on the built-in content, a look written to its snapshot (none:
// the default look).
struct LiveSaver {
    // Declared first, so it is constructed before the fixture, window and view and destroyed after
    // them.
    test::VirtualClock clock;
    SaverFixture fixture;
    std::shared_ptr<platform::Window> window = platform::Window::make(nullptr);
    std::shared_ptr<TavrasSaverView> view;

    explicit LiveSaver(std::optional<Look> const& look)
    {
        fixture.writePicture("a.png", 96, 60, 220);
        fixture.writePicture("b.png", 60, 96, 30);
        if (look)
            fixture.writeSnapshot(SaverSnapshot::make(*look, {}, false));
        // Only the bundle is replaced: the catalog and the effects are the live ones, while files
        // come from the temporary folder.
        auto services = SaverServices::live();
        services.bundle = [bundle = fixture.bundle] { return platform::Bundle { bundle }; };
        view = TavrasSaverView::make({ 0, 0, 480, 300 }, false, services);
        window->setContentView(view);
        window->setVisible(true);
        view->layoutSubtreeIfNeeded();
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(test::pumpUntil([] { return platform::backgroundWorkInFlight() == 0; }));
        view->startAnimation();
    }
};

// An unknown id gives a default Look, whose empty id the caller has to check for.
Look builtInLook(std::string const& id)
{
    auto const catalog = SaverServices::live().catalog();
    auto const found = std::ranges::find(catalog->looks, id, &Look::id);
    return found == catalog->looks.end() ? Look {} : *found;
}

}

// Frames drawn over the frame before, only where the tree changed, are the
// frames a whole redraw gives at the same time: snow over a painted scene,
// fireworks, a slideshow's cross-fade.
TEST(SaverDamage, FramesDrawnWhereTheyChangedAreTheWholeFrames)
{
    auto fireworks = builtInLook("builtin.ice-floe-night");
    ASSERT_FALSE(fireworks.id.empty());
    fireworks.effects = { { EffectKind::snow, 0.6 }, { EffectKind::fireworks, 1 } };
    auto slideshow = SaverFixture::sceneLook("slides", "cozy-cabin");
    slideshow.backdrop = Backdrop::slideshow({ { "a.png", MediaKind::image, MediaFit::fill }, { "b.png", MediaKind::image, MediaFit::fit } }, 5);
    struct Case {
        char const* name;
        std::optional<Look> look;
        double from;
    };
    // The cross-fade case covers 4.5 to about 8.48 seconds, so the change of slide at 5 falls
    // among its frames.
    for (auto const& c : std::vector<Case> { { "default look", std::nullopt, 1 }, { "snow and fireworks", fireworks, 2 }, { "cross-fade", slideshow, 4.5 } }) {
        SCOPED_TRACE(c.name);
        LiveSaver saver(c.look);
        int constexpr width = 480, height = 300;
        platform::Compositor damaged(3), whole;
        std::vector<std::uint8_t> kept(std::size_t { width } * height * 4), fresh(kept.size());
        std::vector<platform::PixelBox> drawn;
        int partial = 0;
        for (int frame = 0; frame < 240; ++frame) {
            double const t = c.from + (frame / 60.0);
            platform::RunLoop::main().runUntil(t);
            // From frame 1 on, kept still holds the frame before, and only the changed boxes are
            // drawn over it. On frame 0 it holds nothing but zeros, so the flag is false.
            ASSERT_TRUE(damaged.render(*saver.view->layer(), t, width, height, 1, kept.data(), frame > 0, &drawn));
            ASSERT_TRUE(whole.render(*saver.view->layer(), t, width, height, 1, fresh.data()));
            // A frame counts as whole only when a single box covers all 480 × 300 pixels;
            // everything else, even no box at all, counts as partial.
            partial += drawn.size() != 1 || drawn.front() != platform::PixelBox { 0, 0, width, height };
            ASSERT_TRUE(kept == fresh) << "frame " << frame;
        }
        // Snow over the default look's still scene draws only where it falls.
        if (!c.look) {
            EXPECT_GT(partial, 200);
        }
    }
}
