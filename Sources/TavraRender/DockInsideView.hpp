#pragma once

#include "Platform/Views/View.hpp"
#include "TavraKit/DockDecoration.hpp"
#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/MotionHold.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TavraRender/LayerPauser.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavras {

namespace platform {
class GradientLayer;
class ShapeLayer;
class Timer;
}

class ColorFader;
class DockArtRandom;
class EpisodicLoops;
class FramePacedEmitter;

// The decoration inside the own Dock's glass: its tint (flat, two-colour
// gradient or a slow fade through colours) and the motion art that lives in
// it. The art rests and comes alive in episodes, or in visits that fly
// through; the owner freezes it or lets it rest. Clicks pass through. Main
// thread only.
class DockInsideView : public platform::View {
public:
    static std::shared_ptr<DockInsideView> make(platform::Rect frame, std::shared_ptr<DockArtRandom> random, DebugLog::Log& log = DebugLog::shared());
    static std::shared_ptr<DockInsideView> make(platform::Rect frame);
    ~DockInsideView() override;

    // The seconds of one episode of each ambient kind; nothing for others.
    static std::optional<double> episodeSeconds(DockDecoration::Motion motion);
    struct RestRange {
        double lower = 0;
        double upper = 0;
        bool operator==(RestRange const&) const = default;
    };
    // The rest between events; nothing for `none`.
    static std::optional<RestRange> restBetweenEvents(DockDecoration::Motion motion);

    // The view covers the glass exactly, so its edge needs almost no feather.
    bool fitsGlassExactly = false;
    // The wall clock of a fading tint, in seconds since 1 January 2001; the system's unless replaced.
    std::function<double()> fadeClock;

    void show(DockDecoration const& decoration, double cornerRadius, double scale, DockOrientation orientation);
    // Re-lays the tree after the glass changed size; the motion art stretches.
    void fit(double cornerRadius);
    void setPaused(bool paused) { setHold(paused ? MotionHold::freeze : MotionHold::moving); }
    void setHold(MotionHold hold);
    // Plays one occasional motion now; the seconds it runs (0 for visits).
    double playOccasionalMotion();
    void close();

    bool showsMotion() const;
    void setShowsMotion(bool shows);

    // What is shown, for the owner and tests.
    std::optional<DockDecoration> const& decoration() const { return m_decoration; }
    std::shared_ptr<platform::Layer> const& art() const { return m_art; }
    std::shared_ptr<platform::GradientLayer> const& tintLayer() const { return m_tintLayer; }
    std::shared_ptr<platform::Layer> const& motionLayer() const { return m_motionLayer; }
    std::shared_ptr<platform::ShapeLayer> const& glassMask() const { return m_glassMask; }
    std::shared_ptr<EpisodicLoops> const& loops() const { return m_loops; }
    std::vector<std::shared_ptr<FramePacedEmitter>> const& pacedParticles() const { return m_pacedParticles; }
    double particlesUntil() const { return m_particlesUntil; }
    std::shared_ptr<platform::Timer> const& eventTimer() const { return m_eventTimer; }
    std::shared_ptr<platform::Timer> const& particlesTimer() const { return m_particlesTimer; }
    std::shared_ptr<ColorFader> const& fader() const { return m_fader; }
    bool isPaused() const { return m_pauser.isPaused; }
    bool isResting() const { return m_isResting; }
    double scale() const { return m_scale; }
    DockOrientation orientation() const { return m_orientation; }
    std::optional<platform::Size> drawnSize() const { return m_drawnSize; }

    // The contents scale of a layer, its emitter cells and every sublayer.
    static void setScale(double scale, platform::Layer& layer);

protected:
    DockInsideView(platform::Rect frame, std::shared_ptr<DockArtRandom> random, DebugLog::Log& log);

    bool takesMouseEvents() const override { return false; }

private:
    void layOut(double cornerRadius);
    void showTint(DockDecoration const& decoration);
    void stopParticles();
    void scheduleEvent(bool soon, double busy);
    void holdArt(bool paused);
    void settleMotion();
    void runParticles(double until);
    void particlesDone();
    void eventFired();
    std::weak_ptr<DockInsideView> weakSelf();

    std::shared_ptr<DockArtRandom> m_random;
    DebugLog::Log& m_log;
    std::shared_ptr<platform::Layer> m_art;
    std::shared_ptr<platform::GradientLayer> m_tintLayer;
    std::shared_ptr<platform::Layer> m_motionLayer;
    std::shared_ptr<platform::ShapeLayer> m_glassMask;
    std::optional<DockDecoration> m_decoration;
    std::shared_ptr<EpisodicLoops> m_loops;
    std::vector<std::shared_ptr<FramePacedEmitter>> m_pacedParticles;
    double m_particlesUntil = 0;
    std::optional<double> m_particlesFrozenAt;
    std::shared_ptr<platform::Timer> m_particlesTimer;
    LayerPauser m_pauser;
    bool m_isResting = false;
    std::shared_ptr<platform::Timer> m_eventTimer;
    std::shared_ptr<ColorFader> m_fader;
    double m_scale = 2;
    DockOrientation m_orientation = DockOrientation::bottom;
    std::optional<platform::Size> m_drawnSize;
};

}
