#pragma once

#include "Platform/Image.hpp"
#include "Platform/Views/View.hpp"
#include "TavraKit/PixelArtScene.hpp"
#include "TavraKit/SeededRandom.hpp"
#include "TavraKit/SkyElements.hpp"
#include "TavraRender/LayerPauser.hpp"
#include "TavraRender/SceneBackdrop.hpp"
#include "TavraRender/SceneContent.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras {

namespace platform {
class Timer;
}

// One pixel-art scene as layers: a still backdrop and, over it, the moving
// families built from the scene's composition, plus shooting stars launched
// by a timer. Main thread only.
class SkyView final : public platform::View, public SceneBackdrop {
public:
    // The wall clock that seeds the shooting stars.
    struct Seams {
        std::function<std::int64_t()> secondsSince1970;

        static Seams live();
    };

    struct StillPicture {
        platform::ImageHandle image;
        // Whether a live sky of the scene would show anything moving.
        bool moves = false;
    };

    // pixelScale, when given, is above 0; art is validated.
    static std::shared_ptr<SkyView> make(platform::Rect frame, SceneContent content, PixelArtScene art,
        std::optional<double> pixelScale, bool motionOnly, Seams const& seams = Seams::live());

    // The null action for every layer property the view changes.
    static std::set<std::string> const& noImplicitAnimations();

    // A picture of the scene without its moving layers, at size × backingScale pixels.
    static std::optional<StillPicture> stillPicture(SceneContent const& content, PixelArtScene const& art,
        platform::Size size, double backingScale);

    float pace() const { return m_pace; }
    void setPace(float pace);

    void setEffects(bool visible, bool animating) override;
    void whenReady(std::function<void()> action) override;

    SceneContent const& content() const { return m_content; }
    PixelArtScene const& art() const { return m_art; }
    platform::ImageHandle const& picture() const { return m_picture; }
    bool motionOnly() const { return m_motionOnly; }
    double composedPixelScale() const { return m_composedPixelScale; }
    double pixelScale() const { return m_pixelScale; }
    std::shared_ptr<platform::Layer> const& backdropLayer() const { return m_backdropLayer; }
    std::shared_ptr<platform::Layer> const& effectsLayer() const { return m_effectsLayer; }
    platform::Size renderedSize() const { return m_renderedSize; }
    std::int64_t canvasRows() const { return m_canvasRows; }
    bool showsEffects() const { return m_showsEffects; }
    bool animatesEffects() const { return m_animatesEffects; }
    bool effectsPaused() const { return m_effectsPauser.isPaused; }
    std::shared_ptr<platform::Timer> const& shootingStarTimer() const { return m_shootingStarTimer; }

    // The timer's action; public so that a host (or a test) can fire it.
    void launchShootingStar();

protected:
    void layout() override;
    void viewDidMoveToWindow() override;
    void viewDidChangeBackingProperties() override;

private:
    friend struct SkyViewTestAccess;

    SkyView(platform::Rect frame, SceneContent content, PixelArtScene art, std::optional<double> pixelScale, bool motionOnly,
        Seams const& seams);

    void rebuild();
    void applyEffectsState();
    void resumeEffectsLayers();
    void scheduleShootingStar();
    void dropShootingStarTimer();

    // Canvas pixels to layer points; row 0 is the canvas's top.
    platform::Rect block(std::int64_t x, std::int64_t y, double width, double height) const;
    platform::Point point(double x, double y) const;

    void addOverlays(std::vector<PixelOverlay> const& overlays, bool swaying);
    void addTwinklingStars(std::vector<TwinklingStar> const& stars, platform::Layer& to);
    void addShimmer(std::vector<ShimmerPlacement> const& shimmers);
    void addGlows(std::vector<GlowPulse> const& glows);
    void addBeams(std::vector<BeamPlacement> const& beams);
    void addSmoke(std::vector<SmokePlacement> const& smoke);
    void addClouds(std::vector<CloudPlacement> const& clouds);
    void addDrifters(std::vector<DrifterPlacement> const& drifters);
    platform::ImageHandle mirroredFrame(PixelArtScene::Drifters const& entry, std::string const& frame, std::int64_t scale);

    SceneContent m_content;
    PixelArtScene m_art;
    platform::ImageHandle m_picture;
    double m_composedPixelScale = 1;
    bool m_motionOnly = false;
    double m_pixelScale = 1;
    std::shared_ptr<platform::Layer> m_backdropLayer;
    std::shared_ptr<platform::Layer> m_effectsLayer;
    platform::Size m_renderedSize;
    std::int64_t m_canvasRows = 0;
    bool m_showsEffects = true;
    bool m_animatesEffects = true;
    LayerPauser m_effectsPauser;
    std::shared_ptr<platform::Timer> m_shootingStarTimer;
    SeededRandom m_random;
    std::vector<std::function<void()>> m_readyActions;
    std::map<std::string, platform::ImageHandle> m_flippedImages;
    float m_pace = 1;
};

// A looping animation's flip book of pictures, opening on `startingAt`;
// nothing for fewer than two pictures or a rate not above 0.
std::optional<platform::KeyframeAnimation> flipBook(std::vector<platform::ImageHandle> const& images, double fps,
    std::int64_t startingAt);

}
