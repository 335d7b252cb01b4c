/*
 * Runs the slideshow as a loop of decoding, cross-fading, removing the covered picture and
 * waiting. The first layout with a usable size starts the first decode. After that a change needs
 * two things, a prepared picture in m_upcoming and a due change in m_advanceWhenDecoded, and
 * whichever comes first waits for the other. One timer carries one pending step at a time, and
 * pausing stops it together with the layers. Background decoding works on copies, and a generation
 * number marks results that come too late.
 */
#include "TavrasSaver/SaverSlideshowView.hpp"

#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TavraRender/RenderSupport.hpp"
#include "TavrasSaver/SaverFrames.hpp"
#include "TavrasSaver/SaverMediaView.hpp"

#include <chrono>
#include <cmath>
#include <numbers>

namespace tavras {

namespace {

std::set<std::string> const& noImplicitAnimations()
{
    static std::set<std::string> const keys { "contents", "position", "bounds", "frame", "opacity", "sublayers", "transform", "hidden" };
    return keys;
}

// Views made within the same second start from the same seed.
std::uint64_t wholeSecondsSince1970()
{
    auto const now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Resets the caller's own pointer as well, so a second call does nothing.
void dropPicture(std::shared_ptr<platform::Layer>& layer)
{
    if (!layer)
        return;
    layer->removeAllAnimations();
    layer->setContents(nullptr);
    layer->removeFromSuperlayer();
    layer.reset();
}

}

std::shared_ptr<SaverSlideshowView> SaverSlideshowView::make(platform::Rect frame, std::vector<Slide> slides, std::optional<double> seconds, bool still)
{
    // The constructor is protected, so make_shared cannot reach it. The view must be owned by a
    // shared_ptr because its callbacks use weak_from_this.
    return std::shared_ptr<SaverSlideshowView>(new SaverSlideshowView(frame, std::move(slides), seconds, still));
}

// The interval is held between 5 and 600 seconds: 2 becomes 5, 1000 becomes 600, and no value
// gives 20.
SaverSlideshowView::SaverSlideshowView(platform::Rect frame, std::vector<Slide> slides, std::optional<double> seconds, bool still)
    : View(frame)
    , m_slides(std::move(slides))
    , m_seconds(std::min(600.0, std::max(5.0, seconds.value_or(20))))
    , m_stage(platform::Layer::make())
    , m_random(wholeSecondsSince1970())
    , m_still(still)
{
    layer()->setBackgroundColor(platform::GraphicsColor { 0, 0, 0, 1 });
    layer()->setMasksToBounds(true);
    m_stage->setActions(noImplicitAnimations());
    layer()->addSublayer(m_stage);
    setNeedsLayout();
}

void SaverSlideshowView::layout()
{
    auto const b = bounds();
    if (!(b.width > 0 && b.height > 0) || (platform::Size { b.width, b.height } == m_renderedSize))
        return;
    auto const old = m_renderedSize;
    m_renderedSize = { b.width, b.height };
    {
        platform::Transaction::Scope transaction;
        m_stage->setFrame(b);
        for (auto const& picture : { m_currentLayer, m_previousLayer }) {
            if (!picture)
                continue;
            // Bounds and position are set instead of the frame because the picture carries a zoom
            // and pan transform, which a frame would have to be worked back through.
            picture->setBounds({ 0, 0, b.width, b.height });
            picture->setPosition({ b.width / 2, b.height / 2 });
        }
    }
    // Only the first usable size starts the show; later ones just refit the layers. The flag makes
    // the first picture appear as soon as it is decoded.
    if (old == platform::Size {} && !m_slides.empty()) {
        m_advanceWhenDecoded = true;
        prepareNext();
    }
}

void SaverSlideshowView::prepareNext()
{
    // One decode at a time and one picture in reserve, so callers may ask repeatedly without
    // starting extra work.
    if (m_slides.empty() || m_isDecoding || m_upcoming)
        return;
    // A single picture is already in memory, so its file is not decoded again.
    if (m_slides.size() == 1 && m_currentIndex && m_currentImage) {
        m_upcoming = { *m_currentIndex, m_currentImage };
        if (m_advanceWhenDecoded)
            advance();
        return;
    }
    m_isDecoding = true;
    // Wraps round: with three slides and index 2 showing, the search starts at 0.
    std::size_t const start = m_currentIndex ? (*m_currentIndex + 1) % m_slides.size() : 0;
    double const scale = saverBackingScale(*this);
    // Sized for the longer side with headroom for the zoom: 1440 points at scale 2 give 1440 * 2 *
    // 1.12 = 3225.6, rounded up to 3226 pixels.
    int const maxPixelSize = static_cast<int>(std::ceil(std::max(bounds().width, bounds().height) * scale * decodeHeadroom));
    std::weak_ptr<View> weakSelf = weak_from_this();
    int const generation = m_generation;
    platform::runInBackground(
        [slides = m_slides, start, maxPixelSize] {
            // Tries each slide once and skips those that fail: four slides from index 3 go 3, 0,
            // 1, 2. The index of the one that opened is returned, so the following search
            // continues after it.
            for (std::size_t i = 0; i < slides.size(); ++i) {
                std::size_t const index = (start + i) % slides.size();
                if (auto frames = SaverFrames::decode(slides[index].url, maxPixelSize, slides[index].crop, 1))
                    return std::pair { frames->frames.front(), index };
            }
            return std::pair { platform::ImageHandle {}, start };
        },
        [weakSelf, generation](std::pair<platform::ImageHandle, std::size_t> result) {
            if (auto self = std::static_pointer_cast<SaverSlideshowView>(weakSelf.lock()))
                self->finishDecoding(result.first, result.second, generation);
        });
}

void SaverSlideshowView::finishDecoding(platform::ImageHandle picture, std::size_t index, int generation)
{
    // A stale result must leave m_isDecoding alone: suspend has already cleared it, and a newer
    // decode may have set it again.
    if (generation != m_generation)
        return;
    m_isDecoding = false;
    // Nothing is rescheduled here. The next attempt comes from a pending advance step or, when a
    // change is already due, from applyPlayback.
    if (!picture) {
        DebugLog::note("saver: none of the slideshow pictures could be opened");
        return;
    }
    m_upcoming = { index, std::move(picture) };
    if (m_advanceWhenDecoded)
        advance();
}

void SaverSlideshowView::advance()
{
    if (!m_upcoming) {
        m_advanceWhenDecoded = true;
        prepareNext();
        return;
    }
    // The first picture is shown even while paused, so the view does not stay black. Later changes
    // wait until applyPlayback finds the view moving.
    if (m_currentLayer && !moving()) {
        m_advanceWhenDecoded = true;
        return;
    }
    auto [index, picture] = *m_upcoming;
    m_upcoming.reset();
    m_advanceWhenDecoded = false;

    auto const b = bounds();
    auto fresh = platform::Layer::make();
    fresh->setActions(noImplicitAnimations());
    fresh->setContents(picture);
    fresh->setBackgroundColor(platform::GraphicsColor { 0, 0, 0, 1 });
    fresh->setContentsGravity(contentsGravity(m_slides[index].fit));
    fresh->setBounds({ 0, 0, b.width, b.height });
    fresh->setPosition({ b.width / 2, b.height / 2 });

    auto old = m_currentLayer;
    {
        // Grouped so that the new picture cannot appear at full opacity before its fade is
        // attached.
        platform::Transaction::Scope transaction;
        // Keeps at most two pictures on the stage.
        if (m_previousLayer) {
            m_previousLayer->setContents(nullptr);
            m_previousLayer->removeFromSuperlayer();
        }
        m_previousLayer = old;
        m_stage->addSublayer(fresh);
        if (!m_still)
            addKenBurns(*fresh, m_slides.size() == 1);
        // Only the new picture fades, above the old one, which stays opaque so that black does not
        // show through midway. The first picture has nothing to fade over.
        if (old) {
            platform::BasicAnimation fade("opacity");
            fade.fromValue = 0.0;
            fade.toValue = 1.0;
            fade.duration = fadeSeconds;
            limitFrameRate(fade, 30);
            fade.timingFunction = platform::TimingFunction::easeInEaseOut();
            fresh->add(fade, "fade");
        }
    }
    m_currentLayer = fresh;
    m_currentIndex = index;
    m_currentImage = picture;

    // A lone first picture schedules nothing, since its own animation repeats for good.
    if (old) {
        schedule(Step::cleanUp, cleanUpSeconds);
    } else if (m_slides.size() > 1) {
        prepareNext();
        schedule(Step::advance, m_seconds);
    }
}

void SaverSlideshowView::perform(Step step)
{
    switch (step) {
    case Step::advance:
        m_advanceWhenDecoded = true;
        advance();
        break;
    case Step::cleanUp:
        dropPicture(m_previousLayer);
        // The covered picture is let go before the next decode starts, so three images need not be
        // held at once.
        prepareNext();
        // Makes up the rest of the interval: at 20 seconds, 2 have passed before the clean-up and
        // 20 - 1.5 - 0.5 = 18 remain.
        schedule(Step::advance, std::max(1.0, m_seconds - fadeSeconds - 0.5));
        break;
    }
}

void SaverSlideshowView::schedule(Step step, double after)
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    // The step and its delay are recorded even while paused; the timer then starts on resuming.
    m_pendingStep = step;
    m_secondsUntilStep = std::max(0.0, after);
    startTimerIfRunning();
}

void SaverSlideshowView::startTimerIfRunning()
{
    if (!moving() || m_timer || !m_pendingStep)
        return;
    std::weak_ptr<View> weakSelf = weak_from_this();
    m_timer = platform::Timer::scheduled(m_secondsUntilStep, false, [weakSelf](platform::Timer&) {
        if (auto self = std::static_pointer_cast<SaverSlideshowView>(weakSelf.lock()))
            self->timerFired();
    });
    m_timer->tolerance = 1;
}

void SaverSlideshowView::timerFired()
{
    // Timer and step are cleared before perform, which may schedule the next ones; clearing
    // afterwards would erase them.
    m_timer.reset();
    if (auto step = m_pendingStep) {
        m_pendingStep.reset();
        perform(*step);
    }
}

void SaverSlideshowView::applyPlayback()
{
    if (moving()) {
        m_pauser.resume(*m_stage, 1);
        startTimerIfRunning();
        // Catches up on a change that fell due while paused or whose decode gave nothing.
        if (m_advanceWhenDecoded) {
            if (m_upcoming)
                advance();
            else
                prepareNext();
        }
    } else {
        m_pauser.pause(*m_stage);
        if (m_timer) {
            // Keeps the unused time: a 20 second timer paused after 8 leaves 12. m_pendingStep
            // stays set, so resuming can build a new timer.
            m_secondsUntilStep = std::max(0.0, m_timer->fireDate - platform::MediaClock::now());
            m_timer->invalidate();
            m_timer.reset();
        }
    }
}

void SaverSlideshowView::viewDidMoveToWindow()
{
    // moving() also depends on the window, so joining or leaving one has to start or stop
    // playback.
    applyPlayback();
}

void SaverSlideshowView::suspend()
{
    wantsAnimation = false;
    applyPlayback();
    // Disowns any decode still running, so clearing m_isDecoding lets a new one start without
    // waiting for it. The current picture and the pending step are kept, and an advance step that
    // finds nothing prepared decodes first.
    ++m_generation;
    m_isDecoding = false;
    m_upcoming.reset();
    if (m_previousLayer) {
        m_previousLayer->setContents(nullptr);
        m_previousLayer->removeFromSuperlayer();
        m_previousLayer.reset();
    }
}

void SaverSlideshowView::addKenBurns(platform::Layer& picture, bool looping)
{
    double const w = bounds().width, h = bounds().height;
    bool const zoomIn = m_random.unit() < 0.5;
    double const startScale = m_random.doubleIn(1.0, 1.03);
    double const angle = m_random.doubleIn(0, 2 * std::numbers::pi);
    double const startReach = m_random.doubleIn(0.3, 0.8);
    double const endReach = m_random.doubleIn(0.6, 0.95);

    using platform::Transform3D;
    // A picture scaled by s overhangs each side by (s - 1) * w / 2, and the reach stays below 1,
    // so the shift cannot uncover an edge. At 1000 points wide and zoom 1.12 the overhang is 60
    // and the largest shift 57. The wide end leans the opposite way from the close end, so the pan
    // passes across the centre.
    auto const wide = platform::concat(Transform3D::scale(startScale, startScale),
        Transform3D::translation((startScale - 1) * w / 2 * std::cos(angle + std::numbers::pi) * startReach,
            (startScale - 1) * h / 2 * std::sin(angle + std::numbers::pi) * startReach));
    auto const close = platform::concat(Transform3D::scale(endZoom, endZoom),
        Transform3D::translation((endZoom - 1) * w / 2 * std::cos(angle) * endReach, (endZoom - 1) * h / 2 * std::sin(angle) * endReach));
    auto const& from = zoomIn ? wide : close;
    auto const& to = zoomIn ? close : wide;

    platform::BasicAnimation kenBurns("transform");
    kenBurns.fromValue = from;
    kenBurns.toValue = to;
    // With no successor the motion runs back and forth without end, easing at each turn.
    if (looping) {
        kenBurns.duration = m_seconds;
        kenBurns.timingFunction = platform::TimingFunction::easeInEaseOut();
        kenBurns.autoreverses = true;
        kenBurns.repeatCount = std::numeric_limits<double>::infinity();
    } else {
        // Lasts through the successor's fade so the picture does not stop while still visible: 20
        // + 1.5 + 1 = 22.5 seconds.
        kenBurns.duration = m_seconds + fadeSeconds + 1;
        kenBurns.timingFunction = platform::TimingFunction::linear();
        kenBurns.fillMode = platform::FillMode::forwards;
        kenBurns.removedOnCompletion = false;
    }
    limitFrameRateMoving(kenBurns, cornerTravel(from, to, { w, h }), kenBurns.duration, 0.5, { 10, 30 });
    // The layer's own value is the end position, so it does not jump back if the animation is
    // removed.
    picture.setTransform(to);
    picture.add(kenBurns, "kenBurns");
}

}
