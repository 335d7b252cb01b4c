/*
 * Declares a slideshow view that holds one shown picture, at most one being covered and at most
 * one prepared. A caller builds it with make, sets wantsAnimation and then calls applyPlayback,
 * because writing the flag alone changes nothing. Motion also needs a window, so the view
 * reapplies playback when its window changes.
 */
#pragma once

#include "Platform/RunLoop/RunLoop.hpp"
#include "Platform/Views/View.hpp"
#include "TavraKit/MediaReference.hpp"
#include "TavraKit/SeededRandom.hpp"
#include "TavraRender/LayerPauser.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavras {

// The saver's slideshow: pictures one after another, each change a
// cross-fade, each picture slowly panned and zoomed unless still. The next
// picture is decoded while the current one shows; the time left until the
// next change survives pauses.
class SaverSlideshowView : public platform::View {
public:
    struct Slide {
        std::filesystem::path url;
        MediaFit fit = MediaFit::fill;
        std::optional<CropRect> crop;
        bool operator==(Slide const&) const = default;
    };
    // What the timer does next: cleanUp removes the covered picture and prepares another, advance
    // changes the picture.
    enum class Step { cleanUp, advance };

    static constexpr double fadeSeconds = 1.5;
    // Must be longer than fadeSeconds, or the old picture would vanish beneath a half-transparent
    // new one. perform relies on it being fadeSeconds + 0.5 to keep the interval exact.
    static constexpr double cleanUpSeconds = 2;
    // Should not fall below endZoom, or the closest zoom would stretch the decoded pixels.
    static constexpr double decodeHeadroom = 1.12;
    static constexpr double endZoom = 1.12;

    static std::shared_ptr<SaverSlideshowView> make(platform::Rect frame, std::vector<Slide> slides, std::optional<double> seconds, bool still);

    bool wantsAnimation = false;
    void applyPlayback();
    // Stops, and drops prepared and pending work.
    void suspend();

    std::vector<Slide> const& slides() const { return m_slides; }
    double seconds() const { return m_seconds; }
    bool still() const { return m_still; }
    std::shared_ptr<platform::Layer> stage() const { return m_stage; }
    std::shared_ptr<platform::Layer> currentLayer() const { return m_currentLayer; }
    std::shared_ptr<platform::Layer> previousLayer() const { return m_previousLayer; }
    std::optional<std::size_t> currentIndex() const { return m_currentIndex; }
    std::optional<Step> pendingStep() const { return m_pendingStep; }
    bool hasTimer() const { return m_timer != nullptr; }
    bool isDecoding() const { return m_isDecoding; }
    bool hasUpcoming() const { return m_upcoming.has_value(); }
    // The delay as last scheduled or paused; it does not count down while a timer runs.
    double secondsUntilStep() const { return m_secondsUntilStep; }

protected:
    SaverSlideshowView(platform::Rect frame, std::vector<Slide> slides, std::optional<double> seconds, bool still);
    void layout() override;
    void viewDidMoveToWindow() override;

private:
    void prepareNext();
    void finishDecoding(platform::ImageHandle picture, std::size_t index, int generation);
    void advance();
    void schedule(Step step, double after);
    void perform(Step step);
    void startTimerIfRunning();
    void timerFired();
    void addKenBurns(platform::Layer& layer, bool looping);
    bool moving() const { return wantsAnimation && window(); }

    std::vector<Slide> m_slides;
    double m_seconds;
    std::shared_ptr<platform::Layer> m_stage;
    LayerPauser m_pauser;
    SeededRandom m_random;
    std::shared_ptr<platform::Layer> m_currentLayer;
    std::optional<std::size_t> m_currentIndex;
    // Kept so that a show of one picture can use it again.
    platform::ImageHandle m_currentImage;
    std::shared_ptr<platform::Layer> m_previousLayer;
    std::optional<std::pair<std::size_t, platform::ImageHandle>> m_upcoming;
    bool m_isDecoding = false;
    // A change is due and waits for a picture or for playback.
    bool m_advanceWhenDecoded = false;
    std::shared_ptr<platform::Timer> m_timer;
    // Outlives m_timer during a pause, which is how the step is resumed.
    std::optional<Step> m_pendingStep;
    double m_secondsUntilStep = 0;
    // The last size laid out; its default value means the show has not started.
    platform::Size m_renderedSize;
    // Raised by suspend; a decode that started under an older number is ignored.
    int m_generation = 0;
    bool m_still;
};

}
