/*
 * Moves one colour property of a layer through a list of colours by the wall clock. Each call of
 * advance sets the current target, fades to it when needed, and schedules a one-shot timer that
 * calls it again. A set m_timer means the fader is running, while m_shown and m_heldMidFade
 * remember what the layer was left with. After stop the layer keeps its momentary colour, and
 * start or showStill picks up from there.
 */
#include "TavraRender/ColorFader.hpp"

#include "Platform/Layers/Animation.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraKit/FramePacing.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tavras {

namespace {

double secondsSince2001()
{
    auto const since = std::chrono::system_clock::now().time_since_epoch();
    // The system clock counts from 1970; the subtracted number is the seconds from there to the
    // start of 2001.
    return std::chrono::duration<double>(since).count() - 978'307'200;
}

}

std::shared_ptr<ColorFader> ColorFader::make(std::shared_ptr<platform::Layer> const& layer, std::string keyPath, std::vector<RGBAColor> colors,
    double seconds, Value value, DebugLog::Log& log)
{
    // Held by a shared_ptr from the start, which weak_from_this in advance depends on.
    return std::shared_ptr<ColorFader>(new ColorFader(layer, std::move(keyPath), std::move(colors), seconds, std::move(value), log));
}

ColorFader::ColorFader(std::shared_ptr<platform::Layer> const& layer, std::string keyPath, std::vector<RGBAColor> colors, double seconds,
    Value value, DebugLog::Log& log)
    : now(secondsSince2001)
    , m_layer(layer)
    , m_keyPath(std::move(keyPath))
    , m_value(std::move(value))
    , m_colors(std::move(colors))
    , m_schedule(ColorFadeSchedule::of(static_cast<int>(m_colors.size()), seconds))
    , m_log(log)
{
}

ColorFader::~ColorFader()
{
    if (m_timer)
        m_timer->invalidate();
}

void ColorFader::dropTimer()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
}

void ColorFader::start()
{
    // A second start while running does nothing, so there is never more than one chain of timers.
    if (m_timer || m_colors.empty())
        return;
    m_log.note("colour fade: start");
    advance();
}

void ColorFader::advance()
{
    dropTimer();
    auto layer = m_layer.lock();
    // With the layer gone no new timer is made, and the chain ends here.
    if (!layer)
        return;
    double const t = now();
    int const target = m_schedule.target(t);
    double const mediaNow = platform::currentMediaTime();
    // Read before the model value changes, so that the fade can start from what is visible now.
    auto const onScreen = layer->presentationValue(m_keyPath, mediaNow);
    auto const to = m_value(m_colors[static_cast<std::size_t>(target)]);
    {
        platform::Transaction::Scope transaction;
        layer->setModelValue(m_keyPath, to);
    }
    // The first colour appears without a fade. The same target fades again only if stop froze a
    // colour in between.
    if (m_shown && (*m_shown != target || m_heldMidFade)) {
        platform::BasicAnimation fade(m_keyPath);
        // Without a presented value the fade starts from the last target colour.
        fade.fromValue = onScreen ? *onScreen : m_value(m_colors[static_cast<std::size_t>(*m_shown)]);
        fade.toValue = to;
        fade.duration = fadeSeconds;
        fade.timingFunction = platform::TimingFunction::easeInEaseOut();
        // Kept at 1 or more; a result of 10 asks for 5 to 10 frames a second, enough for a slow
        // colour change.
        auto const r = static_cast<float>(std::max(1.0, FramePacing::aligned(10)));
        fade.preferredFrameRateRange = { r / 2, r, r };
        platform::Transaction::Scope transaction;
        layer->add(fade, fadeKey);
    }
    m_shown = target;
    m_heldMidFade = false;

    double const delay = m_schedule.secondsUntilNextTransition(t);
    m_log.note("colour fade: colour " + std::to_string(target) + " of " + std::to_string(m_colors.size()) + ", next in "
        + std::to_string(static_cast<long long>(std::trunc(delay))) + " s");
    // A timer that fires right on the start of a fade would find the old
    // colour still current and sleep a whole step; waking a moment later
    // lands inside the fade.
    m_timer = platform::Timer::scheduled(delay + wakeMargin, false, [weak = weak_from_this()](platform::Timer&) {
        // The weak reference keeps a pending timer from prolonging the fader's life.
        if (auto self = weak.lock())
            self->advance();
    });
    // Lets the system group wake-ups: a delay of 600 s may run up to 120 s late.
    m_timer->tolerance = 0.2 * delay;
}

void ColorFader::showStill()
{
    auto layer = m_layer.lock();
    // Does nothing while the timer runs, since advance then owns the colour.
    if (m_timer || m_colors.empty() || !layer)
        return;
    int const target = m_schedule.target(now());
    {
        platform::Transaction::Scope transaction;
        // A fade left on the layer would cover the model value set next.
        layer->removeAnimation(fadeKey);
        layer->setModelValue(m_keyPath, m_value(m_colors[static_cast<std::size_t>(target)]));
    }
    m_shown = target;
    m_heldMidFade = false;
}

void ColorFader::stop()
{
    m_log.note("colour fade: stop");
    dropTimer();
    auto layer = m_layer.lock();
    if (!layer)
        return;
    // A fade that has played out is gone, as it would be on screen.
    layer->removeFinishedAnimations(platform::currentMediaTime());
    // No fade in progress means the layer already rests on its model colour, so there is nothing
    // to hold.
    if (!layer->animation(fadeKey))
        return;
    {
        platform::Transaction::Scope transaction;
        // The colour in view becomes the model value before the fade is removed; otherwise the
        // layer would jump to the target colour.
        if (auto shown = layer->presentationValue(m_keyPath, platform::currentMediaTime()))
            layer->setModelValue(m_keyPath, *shown);
        layer->removeAnimation(fadeKey);
    }
    // Makes the next advance fade on from the frozen colour even if the target is unchanged.
    m_heldMidFade = true;
}

}
