/*
 * Shows seasonal art as layers under one art layer and brings it alive for a few seconds at a
 * time. show() rebuilds the layers, captures their loops and arms a one-shot timer; when that
 * fires, one episode plays and the next timer is armed with a longer random delay. Pausing,
 * closing and showing again all drop the pending timer, so there is at most one.
 */
#include "TavraRender/DockTopperView.hpp"

#include "Platform/Layers/Transaction.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockOrientationPlace.hpp"
#include "TavraRender/DockTopperArt.hpp"
#include "TavraRender/EpisodicLoops.hpp"

#include <cmath>

namespace tavras {

using Topper = DockDecoration::Topper;

namespace {

// Every layer, sublayer and mask, at any depth.
void setScale(double scale, platform::Layer& layer)
{
    layer.setContentsScale(scale);
    for (auto const& sub : layer.sublayers())
        setScale(scale, *sub);
    if (auto mask = layer.mask())
        setScale(scale, *mask);
}

}

// Seconds to wait between episodes. It lists the same toppers as episodeSeconds(): one with a
// delay but no length would keep arming timers that play nothing.
std::optional<DockTopperView::Range> DockTopperView::eventDelay(Topper topper)
{
    switch (topper) {
    case Topper::autumnBranch:
    case Topper::blossomBranch:
        return Range { 10, 22 };
    case Topper::evergreen:
    case Topper::snowDrift:
        return Range { 10, 25 };
    case Topper::pixelMeadow:
        return Range { 8, 18 };
    default:
        return std::nullopt;
    }
}

std::optional<double> DockTopperView::episodeSeconds(Topper topper)
{
    switch (topper) {
    case Topper::autumnBranch:
    case Topper::blossomBranch:
    case Topper::snowDrift:
        return 7;
    case Topper::evergreen:
        return 9;
    case Topper::pixelMeadow:
        return 4;
    default:
        return std::nullopt;
    }
}

bool DockTopperView::fits(platform::Rect glass, double cornerRadius)
{
    // A glass of no height would divide by the square of a piece size of 0.
    bool const finite = std::isfinite(glass.x) && std::isfinite(glass.y) && std::isfinite(glass.width) && std::isfinite(glass.height)
        && std::isfinite(cornerRadius);
    // A glass 60 high with a radius of 20 must be wider than 100; exactly 100 fails. An infinite
    // width would pass this comparison, hence the separate finite test.
    return finite && glass.height > 0 && glass.width > glass.height + (2 * cornerRadius);
}

std::shared_ptr<DockTopperView> DockTopperView::make(platform::Rect frame, std::shared_ptr<DockArtRandom> random)
{
    return std::shared_ptr<DockTopperView>(new DockTopperView(frame, std::move(random)));
}

std::shared_ptr<DockTopperView> DockTopperView::make(platform::Rect frame)
{
    return make(frame, DockArtRandom::live());
}

DockTopperView::DockTopperView(platform::Rect frame, std::shared_ptr<DockArtRandom> random)
    : View(frame)
    , m_random(std::move(random))
    , m_art(platform::Layer::make())
{
    layer()->addSublayer(m_art);
}

DockTopperView::~DockTopperView()
{
    if (m_eventTimer)
        m_eventTimer->invalidate();
}

void DockTopperView::show(Topper topper, DockDecoration::TopperPlacement placement, RGBAColor color, platform::Rect glass, double cornerRadius,
    double scale, DockOrientation orientation)
{
    {
        platform::Transaction::Scope transaction;
        m_topper = topper;
        auto const bounds = this->bounds();
        place(orientation, *m_art, { bounds.x, bounds.y, bounds.width, bounds.height });
        m_art->setSublayers({});
        DockTopperArt const art { glass, cornerRadius, color };
        // The old layers are already gone here, so a glass that does not fit leaves the art layer
        // empty.
        if (fits(glass, cornerRadius)) {
            for (auto const& layer : art.layers(topper, placement)) {
                setScale(scale, *layer);
                m_art->addSublayer(layer);
            }
        }
        // Has to follow the loop above, since the loops are captured from the layers now under the
        // art layer.
        m_loops = EpisodicLoops::capturing(*m_art, m_random);
    }
    scheduleEvent(true);
}

void DockTopperView::setHold(MotionHold hold)
{
    // Settles only on the way from moving to rest, and before the pause. A view that is already
    // paused keeps its loops as they are.
    if (hold == MotionHold::rest && !m_pauser.isPaused && m_loops)
        m_loops->settle();
    setPaused(hold != MotionHold::moving);
}

void DockTopperView::setPaused(bool paused)
{
    // Without this, a repeated setPaused(false) would replace the pending timer with a soon one.
    if (paused == m_pauser.isPaused)
        return;
    if (paused) {
        m_pauser.pause(*m_art);
        if (m_eventTimer)
            m_eventTimer->invalidate();
        m_eventTimer = nullptr;
        return;
    }
    // Resume first: scheduleEvent() arms nothing while the pauser is paused.
    m_pauser.resume(*m_art, 1);
    scheduleEvent(true);
}

void DockTopperView::close()
{
    if (m_eventTimer)
        m_eventTimer->invalidate();
    m_eventTimer = nullptr;
}

bool DockTopperView::playEpisode()
{
    auto const seconds = episodeSeconds(m_topper);
    if (!seconds || m_pauser.isPaused || !m_loops)
        return false;
    m_loops->play(*seconds, 1, false);
    return true;
}

void DockTopperView::playMove()
{
    playEpisode();
}

void DockTopperView::eventFired()
{
    // The next delay counts from the start of this episode, not its end. The ranges leave room for
    // that: evergreen waits at least 10 seconds for an episode of 9.
    m_eventTimer = nullptr;
    playEpisode();
    scheduleEvent(false);
}

void DockTopperView::scheduleEvent(bool soon)
{
    if (m_eventTimer)
        m_eventTimer->invalidate();
    m_eventTimer = nullptr;
    auto const range = eventDelay(m_topper);
    if (!range || !m_loops || m_loops->isEmpty() || m_pauser.isPaused)
        return;
    double const delay = soon ? m_random->in(0.5, 1.5) : m_random->in(range->lower, range->upper);
    // The weak pointer keeps a pending timer from holding the view alive.
    m_eventTimer = platform::Timer::scheduled(delay, false, [weak = std::weak_ptr(std::static_pointer_cast<DockTopperView>(shared_from_this()))](platform::Timer&) {
        if (auto self = weak.lock())
            self->eventFired();
    });
    // A delay of 20 seconds gets a tolerance of 5.
    m_eventTimer->tolerance = 0.25 * delay;
}

}
