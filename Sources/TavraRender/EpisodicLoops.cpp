/*
 * Turns endless motion in a layer tree into episodes of limited length. Capturing takes the
 * endless animations off their layers, sets running emitters to a birth rate of 0 and remembers
 * both. play puts finite copies of the animations back, switches the emitters on for the given
 * time and returns the seconds until the last of it has ended; settle stops everything early.
 * m_emittersQuietAt runs parallel to m_emitters and holds the media time at which an emitter's
 * last particle is gone.
 */
#include "TavraRender/EpisodicLoops.hpp"

#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/RenderSupport.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

// Animation begin times are counted in the layer's own time, so media time has to be converted
// before it is used for them.
double layerNow(platform::Layer const& layer)
{
    return layer.convertTime(platform::currentMediaTime(), nullptr);
}

// "Now" as the emitter's superlayer counts it: where a restarted emitter's
// own time begins.
double nowAbove(platform::Layer const& layer)
{
    double now = platform::currentMediaTime();
    auto above = layer.superlayer();
    return above ? above->convertTime(now, nullptr) : now;
}

}

std::shared_ptr<EpisodicLoops> EpisodicLoops::capturing(platform::Layer& layer, std::shared_ptr<DockArtRandom> random)
{
    auto loops = std::shared_ptr<EpisodicLoops>(new EpisodicLoops(std::move(random)));
    loops->capture(layer);
    return loops;
}

void EpisodicLoops::capture(platform::Layer& layer)
{
    for (auto const& key : layer.animationKeys()) {
        auto animation = layer.animation(key);
        // Only endless animations are taken; finite ones stay on the layer.
        if (animation && std::isinf(animation->repeatCount) && animation->repeatCount > 0) {
            m_loops.push_back({ layer.shared_from_this(), key, animation });
            layer.removeAnimation(key);
        }
    }
    if (auto* emitter = dynamic_cast<platform::EmitterLayer*>(&layer); emitter && emitter->birthRate() > 0) {
        // The longest any particle can live: a lifetime of 4 with a range of 1 counts as 5.
        double lifetime = 0;
        for (auto const& cell : emitter->emitterCells())
            lifetime = std::max(lifetime, static_cast<double>(cell.lifetime) + cell.lifetimeRange);
        m_emitters.push_back({ std::static_pointer_cast<platform::EmitterLayer>(emitter->shared_from_this()), emitter->birthRate(), lifetime });
        // 0 lies in the past, so the first episode may start at once.
        m_emittersQuietAt.push_back(0);
        emitter->setBirthRate(0);
    }
    for (auto const& sub : layer.sublayers())
        capture(*sub);
    if (auto mask = layer.mask())
        capture(*mask);
}

double EpisodicLoops::play(double seconds, double share, bool atOnce)
{
    std::vector<Loop const*> chosen;
    if (share >= 1) {
        for (auto const& loop : m_loops)
            chosen.push_back(&loop);
    } else {
        // Each loop is drawn with probability share. If none is drawn, one is picked at random, so
        // that an episode shows some movement when there are loops at all.
        for (auto const& loop : m_loops)
            if (share > m_random->unit())
                chosen.push_back(&loop);
        if (chosen.empty() && !m_loops.empty())
            chosen.push_back(&m_loops[static_cast<std::size_t>(m_random->below(static_cast<int>(m_loops.size())))]);
    }

    double const span = std::min(3.0, seconds * 0.5);
    struct Plan {
        Loop const* loop;
        double cycle;
        double delay;
    };
    std::vector<Plan> plans;
    for (auto const* loop : chosen) {
        double const cycle = loop->animation->duration * (loop->animation->autoreverses ? 2 : 1);
        // Skips loops without a usable duration and those still playing from an earlier episode,
        // which adding under the same key would cut off.
        if (!(cycle > 0) || runningAnimation(*loop->layer, loop->key))
            continue;
        // The loop's phase becomes a staggered start. For 10 seconds the span is 3, so an offset
        // of 1.5 in a cycle of 2 gives a delay of 2.25.
        double const delay = atOnce ? 0 : std::fmod(std::max(loop->animation->timeOffset, 0.0), cycle) / cycle * span;
        plans.push_back({ loop, cycle, delay });
    }

    double latestEnd = 0;
    // Whole cycles only, and at least one: that loop plays 5 times and ends at 12.25.
    for (auto const& plan : plans)
        latestEnd = std::max(latestEnd, plan.delay + (plan.cycle * std::max(1.0, std::round(seconds / plan.cycle))));

    double result = latestEnd;
    {
        platform::Transaction::Scope transaction;
        for (auto const& plan : plans) {
            auto copy = plan.loop->animation->clone();
            // Staggered loops repeat until they reach the latest end. With that end at 12.25, a
            // cycle of 4 without delay plays 4 times and ends at 16, which raises the result. The
            // 0.01 keeps rounding errors from adding a cycle to a loop that ends just on time.
            copy->repeatCount = atOnce ? std::max(1.0, std::round(seconds / plan.cycle))
                                       : std::max(1.0, std::ceil(((latestEnd - plan.delay) / plan.cycle) - 0.01));
            // The phase has already been spent as the delay, so each copy starts at the beginning
            // of its cycle.
            copy->timeOffset = 0;
            copy->beginTime = layerNow(*plan.loop->layer) + plan.delay;
            limitFrameRate(*copy);
            plan.loop->layer->add(*copy, plan.loop->key);
            result = std::max(result, plan.delay + (plan.cycle * copy->repeatCount));
        }
    }

    for (std::size_t i = 0; i < m_emitters.size(); ++i)
        if (startEmitting(i, seconds))
            result = std::max(result, seconds + m_emitters[i].lifetime);
    return result;
}

bool EpisodicLoops::startEmitting(std::size_t index, double seconds)
{
    auto const& emitter = m_emitters[index];
    double const now = platform::currentMediaTime();
    // Births have stopped but the last particles are still in the air. Restarting the emitter's
    // time now would disturb them, so it sits this episode out.
    if (!(emitter.layer->birthRate() > 0) && now < m_emittersQuietAt[index])
        return false;
    {
        platform::Transaction::Scope transaction;
        // Only a quiet emitter has its time restarted; one still emitting just runs on to its new
        // end.
        if (now >= m_emittersQuietAt[index])
            emitter.layer->setBeginTime(nowAbove(*emitter.layer));
        emitter.layer->setBirthRate(emitter.birthRate);
    }
    double const end = now + seconds;
    m_emittersQuietAt[index] = end + emitter.lifetime;
    // With runs of 10 seconds started at 0 and at 4, the callback at 10 finds an end of 14 and
    // leaves the emitter on; the one at 14 switches it off. The weak pointer lets the object go
    // before then.
    platform::MainQueue::asyncAfter(seconds, [weak = weak_from_this(), index, end] {
        auto self = weak.lock();
        if (!self)
            return;
        auto const& e = self->m_emitters[index];
        // A later episode that extended the run switches it off itself.
        if (self->m_emittersQuietAt[index] - e.lifetime <= end + 0.01) {
            platform::Transaction::Scope transaction;
            e.layer->setBirthRate(0);
        }
    });
    return true;
}

void EpisodicLoops::settle()
{
    platform::Transaction::Scope transaction;
    for (auto const& loop : m_loops)
        loop.layer->removeAnimation(loop.key);
    for (std::size_t i = 0; i < m_emitters.size(); ++i) {
        auto const& emitter = m_emitters[i];
        emitter.layer->setBirthRate(0);
        // The emitter's own time starts over, and the quiet mark of 0 lets the next play begin at
        // once. A switch-off still waiting from before then merely sets 0 again.
        emitter.layer->setBeginTime(nowAbove(*emitter.layer));
        m_emittersQuietAt[i] = 0;
    }
}

// Searches the layer, its sublayers and its mask, and stops at the first running animation or
// emitter with a positive birth rate.
bool EpisodicLoops::isAnimating(platform::Layer const& layer)
{
    double const now = layerNow(layer);
    double const local = layer.localTime(platform::currentMediaTime());
    for (auto const& key : layer.animationKeys()) {
        auto animation = layer.animation(key);
        if (!animation)
            continue;
        // One that has played out and is removed on completion is gone, as on screen.
        auto begin = layer.resolvedBeginTime(key);
        if (animation->removedOnCompletion && begin && animation->isFinished(local, *begin))
            continue;
        if (isRunning(*animation, now))
            return true;
    }
    if (auto const* emitter = dynamic_cast<platform::EmitterLayer const*>(&layer); emitter && emitter->birthRate() > 0)
        return true;
    for (auto const& sub : layer.sublayers())
        if (isAnimating(*sub))
            return true;
    auto mask = layer.mask();
    return mask && isAnimating(*mask);
}

void EpisodicLoops::limitFrameRate(platform::Animation& animation)
{
    animation.preferredFrameRateRange = frameRate;
    if (auto* group = dynamic_cast<platform::AnimationGroup*>(&animation)) {
        for (auto& member : group->animations) {
            // Members are replaced by changed clones, so a member object that is also referenced
            // elsewhere keeps its own frame rate.
            auto copy = member->clone();
            limitFrameRate(*copy);
            member = std::move(copy);
        }
    }
}

}
