/*
 * Shows a tint and a motion layer inside a soft rounded mask and plays the motion in occasional
 * events. Showing a decoration rebuilds both layers and sets a one-shot timer; when it fires, it
 * plays either a new visiting layer or a round of the captured loops, then schedules the next
 * event. Emitters run on a second timer that stops them when their time is up. Freezing pauses the
 * art, the timers and the colour fader together, while resting first fades the motion out and
 * settles it. Timer callbacks hold the view weakly, so a pending timer does not keep it alive.
 */
#include "TavraRender/DockInsideView.hpp"

#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/ColorFader.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockMotionArt.hpp"
#include "TavraRender/DockOrientationPlace.hpp"
#include "TavraRender/EpisodicLoops.hpp"
#include "TavraRender/FramePacedEmitter.hpp"
#include "TavraRender/RenderSupport.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

using Motion = DockDecoration::Motion;

namespace {

// A feather of 3.5 % of the shorter side, between 1.5 and 3 points.
double featherFor(double shorterSide)
{
    // A shorter side of 60 gives 2.1; below about 43 the result stays at 1.5 and above about 86 at
    // 3.
    double const f = std::min(3.0, 0.035 * shorterSide);
    return std::isnan(f) ? 1.5 : std::max(1.5, f);
}

// A rounded rectangle of opaque black whose edge its own shadow blurs by
// `feather`: the soft edge of a mask.
void makeSoftMask(platform::ShapeLayer& mask, platform::Rect frame, platform::Rect rect, double cornerRadius, double feather)
{
    auto const path = platform::Path::roundedRect(rect, cornerRadius, cornerRadius);
    mask.setFrame(frame);
    mask.setPath(path);
    mask.setFillColor(platform::GraphicsColor { 0, 0, 0, 1 });
    mask.setShadowPath(path);
    mask.setShadowColor(platform::GraphicsColor { 0, 0, 0, 1 });
    mask.setShadowOpacity(1);
    mask.setShadowRadius(feather);
    mask.setShadowOffset({ 0, 0 });
}

double cornerWithin(platform::Rect rect, double radius)
{
    // Limits the radius to half the shorter side, and turns a negative one, as left by subtracting
    // a feather from a small corner, into 0.
    return std::max(0.0, std::min(std::min(rect.width, rect.height) / 2, radius));
}

// Visits get a fresh layer for each event; the looping motions replay layers that show() has
// built.
bool isVisit(Motion motion)
{
    return motion == Motion::autumnWind || motion == Motion::butterflies;
}

}

std::optional<double> DockInsideView::episodeSeconds(Motion motion)
{
    // playOccasionalMotion() dereferences this for a motion that is not a visit, so a new looping
    // motion needs its own case here.
    switch (motion) {
    case Motion::fish:
    case Motion::koiPond:
        return 30;
    case Motion::hearts:
        return 16;
    case Motion::crystalSnow:
        return 25;
    default:
        return std::nullopt;
    }
}

std::optional<DockInsideView::RestRange> DockInsideView::restBetweenEvents(Motion motion)
{
    if (motion == Motion::none)
        return std::nullopt;
    // A visit reports no busy time, so its 8 to 16 seconds count from its start; the 4 to 10
    // seconds of a loop count from the end of its episode.
    return isVisit(motion) ? RestRange { 8, 16 } : RestRange { 4, 10 };
}

std::shared_ptr<DockInsideView> DockInsideView::make(platform::Rect frame, std::shared_ptr<DockArtRandom> random, DebugLog::Log& log)
{
    return std::shared_ptr<DockInsideView>(new DockInsideView(frame, std::move(random), log));
}

std::shared_ptr<DockInsideView> DockInsideView::make(platform::Rect frame)
{
    return make(frame, DockArtRandom::live());
}

DockInsideView::DockInsideView(platform::Rect frame, std::shared_ptr<DockArtRandom> random, DebugLog::Log& log)
    : View(frame)
    , m_random(std::move(random))
    , m_log(log)
    , m_art(platform::Layer::make())
    , m_tintLayer(platform::GradientLayer::make())
    , m_motionLayer(platform::Layer::make())
    , m_glassMask(platform::ShapeLayer::make())
{
    // Tint and motion share one parent so that placing or pausing m_art acts on both; the motion
    // is added last and lies over the tint.
    layer()->addSublayer(m_art);
    m_art->addSublayer(m_tintLayer);
    m_art->addSublayer(m_motionLayer);
}

DockInsideView::~DockInsideView()
{
    for (auto const& timer : { m_eventTimer, m_particlesTimer })
        if (timer)
            timer->invalidate();
    for (auto const& paced : m_pacedParticles)
        paced->setRunning(false);
    if (m_fader)
        m_fader->stop();
}

std::weak_ptr<DockInsideView> DockInsideView::weakSelf()
{
    // shared_from_this() needs a shared_ptr that already owns the view, so this cannot be used in
    // the constructor or destructor.
    return std::static_pointer_cast<DockInsideView>(shared_from_this());
}

bool DockInsideView::showsMotion() const
{
    return !m_motionLayer->isHidden();
}

void DockInsideView::setShowsMotion(bool shows)
{
    // Changes visibility alone: the event timer and the emitters carry on while the layer is
    // hidden.
    m_motionLayer->setHidden(!shows);
}

void DockInsideView::show(DockDecoration const& decoration, double cornerRadius, double scale, DockOrientation orientation)
{
    m_decoration = decoration;
    m_scale = scale;
    m_orientation = orientation;
    {
        platform::Transaction::Scope transaction;
        layer()->setContentsScale(scale);
        // Forgetting the drawn size makes layOut() take the present size as the one the new art is
        // drawn for.
        m_drawnSize.reset();
        layOut(cornerRadius);
        showTint(decoration);
        // The emitters must be stopped while the list still holds them; clearing the end time
        // keeps the old decoration's run from carrying over.
        stopParticles();
        m_pacedParticles.clear();
        m_particlesUntil = 0;
        m_motionLayer->setSublayers({});

        auto const size = m_motionLayer->bounds().size();
        double const w = size.width, h = size.height;
        std::vector<std::shared_ptr<platform::Layer>> layers;
        // Looping art is built only for a strip at least twice as long as it is high: a height of
        // 40 needs a width of 80. Visits are built later, in playOccasionalMotion(), without this
        // test.
        if (h > 0 && w >= 2 * h) {
            DockMotionArt const art { decoration.resolvedMotionColor(), w, h, decoration.motionSize, m_random };
            switch (decoration.motion) {
            case Motion::fish:
                layers = art.fish();
                break;
            case Motion::hearts:
                layers = art.hearts();
                break;
            case Motion::koiPond:
                layers = art.koiPond();
                break;
            case Motion::crystalSnow:
                layers = art.crystalSnow();
                break;
            default:
                break;
            }
        }
        auto self = shared_from_this();
        for (auto const& art : layers) {
            setScale(scale, *art);
            // An emitter goes in through a frame-paced host so that it can be switched on and off.
            // Only a top-level emitter is recognised here; one nested inside another layer is
            // added like ordinary art.
            if (!dynamic_cast<platform::EmitterLayer*>(art.get())) {
                m_motionLayer->addSublayer(art);
                continue;
            }
            auto holder = platform::Layer::make();
            holder->setFrame(m_motionLayer->bounds());
            holder->addSublayer(art);
            auto paced = FramePacedEmitter::make(holder, m_motionLayer->bounds(), self, 30, 1);
            m_pacedParticles.push_back(paced);
            m_motionLayer->addSublayer(paced->host());
        }
        // Captured last, when the motion layer holds all the new art.
        m_loops = EpisodicLoops::capturing(*m_motionLayer, m_random);
    }
    scheduleEvent(true, 0);
    // A new fader draws nothing by itself. While the art is paused it gets the current colour
    // without a timer, and holdArt() starts it on resuming.
    if (m_fader) {
        if (m_pauser.isPaused)
            m_fader->showStill();
        else
            m_fader->start();
    }
}

void DockInsideView::layOut(double r)
{
    auto const bounds = this->bounds();
    place(m_orientation, *m_art, { bounds.x, bounds.y, bounds.width, bounds.height });
    m_tintLayer->setFrame(m_art->bounds());

    double const f = fitsGlassExactly ? 0.5 : featherFor(std::min(bounds.width, bounds.height));
    // The inset leaves room for the blurred edge inside the bounds, and taking the same amount off
    // the radius keeps the corners concentric: a corner of 20 with a feather of 3 becomes 17.
    auto const maskRect = bounds.insetBy(f, f);
    makeSoftMask(*m_glassMask, bounds, maskRect, cornerWithin(maskRect, r - f), f);
    if (layer()->mask() != m_glassMask)
        layer()->setMask(m_glassMask);

    // The size is empty only on the pass made by show(). Later passes keep the art's own
    // coordinates and stretch the layer instead: art drawn at 400 by 40 and now given 200 by 20 is
    // scaled by 0.5 both ways. The lower limit of 1 on the divisors avoids dividing by zero.
    bool const drawnNow = !m_drawnSize;
    auto const artSize = m_art->bounds().size();
    if (drawnNow)
        m_drawnSize = artSize;
    auto const drawn = *m_drawnSize;
    m_motionLayer->setBounds({ 0, 0, drawn.width, drawn.height });
    m_motionLayer->setPosition({ artSize.width / 2, artSize.height / 2 });
    m_motionLayer->setTransform(platform::Transform3D::scale(artSize.width / std::max(1.0, drawn.width), artSize.height / std::max(1.0, drawn.height), 1));
    // The motion mask is in drawn coordinates and scales with its layer, so a mere resize needs no
    // new one.
    if (!drawnNow)
        return;
    platform::Rect const R { 0, 0, drawn.width, drawn.height };
    // For a drawn height of 100 on a longer strip, the margin is 5 and the feather 3, so the mask
    // is inset by 8 and a corner of 20 becomes 12.
    double const m = std::max(3.0, 0.05 * std::min(drawn.width, drawn.height));
    double const g = featherFor(std::min(R.width, R.height));
    auto const rect = R.insetBy(m + g, m + g);
    auto mask = platform::ShapeLayer::make();
    makeSoftMask(*mask, R, rect, cornerWithin(rect, std::max(0.0, r - m) - g), g);
    m_motionLayer->setMask(mask);
}

void DockInsideView::fit(double cornerRadius)
{
    // Before the first show() there is no art to fit, and a layout would record a drawn size for
    // nothing.
    if (!m_decoration)
        return;
    platform::Transaction::Scope transaction;
    layOut(cornerRadius);
}

void DockInsideView::showTint(DockDecoration const& decoration)
{
    // The old fader is stopped before the animations are removed, so its timer cannot start
    // another fade on the new tint.
    if (m_fader) {
        m_fader->stop();
        m_fader.reset();
    }
    m_tintLayer->removeAllAnimations();
    bool const along = decoration.tintDirection == DockDecoration::TintDirection::along;
    m_tintLayer->setStartPoint(along ? platform::Point { 0, 0.5 } : platform::Point { 0.5, 0 });
    m_tintLayer->setEndPoint(along ? platform::Point { 1, 0.5 } : platform::Point { 0.5, 1 });
    auto const mode = decoration.tintMode();
    m_tintLayer->setHidden(mode == DockDecoration::TintMode::off);
    switch (mode) {
    case DockDecoration::TintMode::off:
        return;
    case DockDecoration::TintMode::solid:
    case DockDecoration::TintMode::gradient: {
        // Without a second colour the first is used at both ends, which gives a flat tint; without
        // a first colour that end is clear.
        auto const tint = decoration.tint.value_or(RGBAColor::clear);
        m_tintLayer->setColors({ cgColor(tint), cgColor(decoration.tint2.value_or(tint)) });
        return;
    }
    case DockDecoration::TintMode::fade:
        // One colour step lasts at least 10 seconds, whatever the decoration asks. The gradient's
        // colour list is animated with the same colour twice, so the fade looks flat.
        m_fader = ColorFader::make(m_tintLayer, "colors", decoration.fadeColors, std::max(10.0, decoration.fadeSeconds),
            [](RGBAColor c) { return platform::AnimationValue { std::vector { cgColor(c), cgColor(c) } }; }, m_log);
        // The clock has to be replaced here, before show() starts the fader and it reads the time.
        if (fadeClock)
            m_fader->now = fadeClock;
        return;
    }
}

void DockInsideView::setScale(double scale, platform::Layer& layer)
{
    layer.setContentsScale(scale);
    if (auto* emitter = dynamic_cast<platform::EmitterLayer*>(&layer)) {
        // The cells are a copy, so the new scale reaches the emitter only when they are set again.
        auto cells = emitter->emitterCells();
        for (auto& cell : cells)
            cell.contentsScale = scale;
        emitter->setEmitterCells(std::move(cells));
    }
    for (auto const& sub : layer.sublayers())
        setScale(scale, *sub);
}

// Replaces any pending event, so at most one is waiting. The delay is the busy time plus a random
// rest: a 30-second episode followed by a rest of 4 to 10 seconds puts the next event 34 to 40
// seconds away.
void DockInsideView::scheduleEvent(bool soon, double busy)
{
    if (m_eventTimer)
        m_eventTimer->invalidate();
    m_eventTimer = nullptr;
    // Ruling out none here is also what allows the rest range below to be dereferenced.
    if (!m_decoration || m_decoration->motion == Motion::none || m_pauser.isPaused || m_isResting)
        return;
    auto const range = soon ? RestRange { 0.5, 1.5 } : *restBetweenEvents(m_decoration->motion);
    double const delay = busy + m_random->in(range.lower, range.upper);
    m_eventTimer = platform::Timer::scheduled(delay, false, [weak = weakSelf()](platform::Timer&) {
        if (auto self = weak.lock())
            self->eventFired();
    });
    m_eventTimer->tolerance = 0.25 * delay;
}

void DockInsideView::eventFired()
{
    m_eventTimer = nullptr;
    double const busy = playOccasionalMotion();
    scheduleEvent(false, busy);
}

double DockInsideView::playOccasionalMotion()
{
    if (!m_decoration || m_pauser.isPaused || m_isResting || m_decoration->motion == Motion::none)
        return 0;
    auto const motion = m_decoration->motion;
    if (isVisit(motion)) {
        // The visit is timed in the motion layer's own time, which can differ from the media time
        // once the art has been paused.
        double const now = m_motionLayer->convertTime(platform::currentMediaTime(), nullptr);
        auto const size = m_motionLayer->bounds().size();
        // A flight over no height would never end, and never be cleared.
        if (!(size.height > 0) || !std::isfinite(size.width) || !std::isfinite(size.height))
            return 0;
        DockMotionArt const art { m_decoration->resolvedMotionColor(), size.width, size.height, m_decoration->motionSize, m_random };
        auto visit = motion == Motion::autumnWind ? art.gust(now) : art.flutter(now);
        platform::Transaction::Scope transaction;
        // Clears finished visits of the same kind, which would otherwise pile up; one that is
        // still animating stays and may overlap the new one.
        for (auto const& sub : m_motionLayer->sublayers())
            if (sub->name() == visit->name() && !EpisodicLoops::isAnimating(*sub))
                sub->removeFromSuperlayer();
        setScale(m_scale, *visit);
        m_motionLayer->addSublayer(visit);
        return 0;
    }
    double const d = m_loops ? m_loops->play(*episodeSeconds(motion), 1, false) : 0;
    // The emitters run as long as the loops play. With a duration of 0 this adds no running time.
    runParticles(platform::currentMediaTime() + d);
    return d;
}

void DockInsideView::runParticles(double until)
{
    // The end time is only ever extended here, and it is stored even while the art is paused, so
    // that resuming can use it.
    m_particlesUntil = std::max(m_particlesUntil, until);
    double const now = platform::currentMediaTime();
    if (m_pacedParticles.empty() || !(m_particlesUntil > now) || m_pauser.isPaused)
        return;
    for (auto const& paced : m_pacedParticles)
        if (!paced->isRunning())
            paced->setRunning(true);
    if (m_particlesTimer)
        m_particlesTimer->invalidate();
    // Waits for what remains of the whole run, replacing the timer of a shorter one.
    m_particlesTimer = platform::Timer::scheduled(m_particlesUntil - now, false, [weak = weakSelf()](platform::Timer&) {
        if (auto self = weak.lock())
            self->particlesDone();
    });
    m_particlesTimer->tolerance = 0.5;
}

void DockInsideView::particlesDone()
{
    stopParticles();
}

// Leaves m_particlesUntil alone, because holdArt() works out the remaining run from it after
// stopping the emitters.
void DockInsideView::stopParticles()
{
    if (m_particlesTimer)
        m_particlesTimer->invalidate();
    m_particlesTimer = nullptr;
    for (auto const& paced : m_pacedParticles)
        if (paced->isRunning())
            paced->setRunning(false);
}

void DockInsideView::setHold(MotionHold hold)
{
    bool const resting = hold == MotionHold::rest;
    // With no change of resting state, rest repeated does nothing, and the other holds only freeze
    // or resume the art.
    if (resting == m_isResting) {
        if (!resting)
            holdArt(hold == MotionHold::freeze);
        return;
    }
    if (resting) {
        m_isResting = true;
        if (m_eventTimer)
            m_eventTimer->invalidate();
        m_eventTimer = nullptr;
        // Art that is already paused is settled at once, without a fade.
        if (m_pauser.isPaused) {
            settleMotion();
            return;
        }
        fadeForRest(*m_motionLayer, 0, [weak = weakSelf()] {
            // Resting may have ended during the fade, in which case the motion must not be
            // settled.
            if (auto self = weak.lock(); self && self->m_isResting)
                self->settleMotion();
        });
        return;
    }
    // Cleared before holdArt(), since scheduleEvent() sets no timer while the view is resting.
    m_isResting = false;
    holdArt(hold == MotionHold::freeze);
    fadeForRest(*m_motionLayer, 1);
}

void DockInsideView::holdArt(bool paused)
{
    if (paused == m_pauser.isPaused)
        return;
    double const now = platform::currentMediaTime();
    if (paused) {
        m_pauser.pause(*m_art);
        m_particlesFrozenAt = now;
        stopParticles();
        if (m_eventTimer)
            m_eventTimer->invalidate();
        m_eventTimer = nullptr;
        if (m_fader)
            m_fader->stop();
        return;
    }
    m_pauser.resume(*m_art, 1);
    // A run due to end at 130, frozen at 110 and resumed at 200 now ends at 220. A run already
    // over when frozen gets 0 and does not restart.
    if (m_particlesFrozenAt) {
        // The emitters get back the run they had left when frozen.
        m_particlesUntil = *m_particlesFrozenAt < m_particlesUntil ? m_particlesUntil - *m_particlesFrozenAt + now : 0;
        m_particlesFrozenAt.reset();
    }
    // Both calls do nothing while the pauser is paused, so they have to follow the resume.
    runParticles(m_particlesUntil);
    scheduleEvent(true, 0);
    if (m_fader)
        m_fader->start();
}

void DockInsideView::settleMotion()
{
    {
        platform::Transaction::Scope transaction;
        m_motionLayer->setOpacity(0);
        if (m_decoration && isVisit(m_decoration->motion))
            m_motionLayer->setSublayers({});
    }
    if (m_loops)
        m_loops->settle();
    // With the end time cleared before the pause, no leftover emitter run comes back on resuming.
    // The final hold also stops the colour fader.
    m_particlesUntil = 0;
    stopParticles();
    holdArt(true);
}

// Ends the timers, emitters and fader but keeps the decoration and its layers; a later show() sets
// everything going again.
void DockInsideView::close()
{
    if (m_eventTimer)
        m_eventTimer->invalidate();
    m_eventTimer = nullptr;
    stopParticles();
    if (m_fader)
        m_fader->stop();
}

}
