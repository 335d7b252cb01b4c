#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "GoldenImage.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using namespace tavras::platform;

namespace {

// A striped layer masked by a rounded shape whose shadow feathers its edge,
// turned a little, beside a second, unmasked layer whose colour changes.
struct Scene {
    std::shared_ptr<Layer> root = Layer::make();
    std::shared_ptr<ShapeLayer> marker = ShapeLayer::make();

    Scene()
    {
        root->setBounds({ 0, 0, 96, 64 });
        root->setBackgroundColor(GraphicsColor { 0.1, 0.1, 0.15, 1 });
        auto masked = Layer::make();
        masked->setFrame({ 20, 10, 40, 40 });
        masked->setTransform(Transform3D::rotation(0.3));
        for (int i = 0; i < 4; ++i) {
            auto stripe = ShapeLayer::make();
            stripe->setPath(Path::rect({ 0, i * 10.0, 40, 5 }));
            stripe->setFillColor(GraphicsColor { 1, 0.5 + (0.1 * i), 0.2, 1 });
            masked->addSublayer(stripe);
        }
        auto mask = ShapeLayer::make();
        auto const shape = Path::roundedRect({ 4, 4, 32, 32 }, 8, 8);
        mask->setPath(shape);
        mask->setShadowPath(shape);
        mask->setShadowOpacity(1);
        mask->setShadowRadius(3);
        mask->setShadowOffset({ 0, 0 });
        masked->setMask(mask);
        root->addSublayer(masked);
        marker->setPath(Path::rect({ 76, 4, 12, 12 }));
        root->addSublayer(marker);
    }
};

}

TEST(MaskedGroup, AFeatheredMaskDrawsTheSameFromWhatWasKept)
{
    Scene scene;
    Compositor compositor;
    auto const first = compositor.render(*scene.root, 0, 192, 128, 2);
    test::expectMatchesGolden(first, "masked-group", 3, 8);
    // Another frame, drawn anew around the kept mask and its shadow, matches
    // a compositor that draws and blurs them afresh.
    scene.marker->setFillColor(GraphicsColor { 0, 1, 0, 1 });
    auto const again = compositor.render(*scene.root, 0, 192, 128, 2);
    ASSERT_NE(again, first);
    Compositor fresh;
    EXPECT_EQ(fresh.render(*scene.root, 0, 192, 128, 2)->bytes, again->bytes);
}
