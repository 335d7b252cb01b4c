#pragma once

#include "Platform/Views/View.hpp"
#include "TavraKit/DockDecoration.hpp"
#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/MotionHold.hpp"
#include "TavraKit/RGBAColor.hpp"
#include "TavraRender/LayerPauser.hpp"

#include <memory>
#include <optional>

namespace tavras {

namespace platform {
class Timer;
}

class DockArtRandom;
class EpisodicLoops;

// The topper on the own Dock's glass: seasonal art rebuilt at every show,
// still most of the time and alive in short episodes every 8 to 25
// seconds. On a left or right Dock it is the bottom art turned a quarter.
// Clicks pass through. Main thread only.
class DockTopperView : public platform::View {
public:
    // `random` times the episodes; the art itself draws from fixed seeds.
    static std::shared_ptr<DockTopperView> make(platform::Rect frame, std::shared_ptr<DockArtRandom> random);
    static std::shared_ptr<DockTopperView> make(platform::Rect frame);
    ~DockTopperView() override;

    struct Range {
        double lower = 0;
        double upper = 0;
        bool operator==(Range const&) const = default;
    };
    // Nothing for toppers that never move (none, rainbow).
    static std::optional<Range> eventDelay(DockDecoration::Topper topper);
    static std::optional<double> episodeSeconds(DockDecoration::Topper topper);
    // Whether a glass can wear a topper: positive, finite and longer than its rounded ends.
    static bool fits(platform::Rect glass, double cornerRadius);

    // `glass` in the upright frame of a bottom Dock.
    void show(DockDecoration::Topper topper, DockDecoration::TopperPlacement placement, RGBAColor color, platform::Rect glass, double cornerRadius,
        double scale, DockOrientation orientation);
    void setHold(MotionHold hold);
    void setPaused(bool paused);
    // Plays one episode now; the pending event stays.
    void playMove();
    void close();

    std::shared_ptr<platform::Layer> const& art() const { return m_art; }
    DockDecoration::Topper topper() const { return m_topper; }
    std::shared_ptr<EpisodicLoops> const& loops() const { return m_loops; }
    bool isPaused() const { return m_pauser.isPaused; }
    std::shared_ptr<platform::Timer> const& eventTimer() const { return m_eventTimer; }

protected:
    DockTopperView(platform::Rect frame, std::shared_ptr<DockArtRandom> random);
    bool takesMouseEvents() const override { return false; }

private:
    void scheduleEvent(bool soon);
    void eventFired();
    bool playEpisode();

    std::shared_ptr<DockArtRandom> m_random;
    std::shared_ptr<platform::Layer> m_art;
    DockDecoration::Topper m_topper = DockDecoration::Topper::none;
    std::shared_ptr<EpisodicLoops> m_loops;
    LayerPauser m_pauser;
    std::shared_ptr<platform::Timer> m_eventTimer;
};

}
