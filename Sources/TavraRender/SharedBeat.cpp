/*
 * Hands out one beat per display and rate, and calls its subscribers on every frame of the beat's
 * display link. Subscribers come and go under m_lock from any thread, while pausing the link is
 * left to the clock thread. A frame goes from the link through LinkTarget to fire, which runs the
 * ticks and drops those that return false.
 */
#include "TavraRender/SharedBeat.hpp"

#include "Platform/Layers/Transaction.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "Platform/Views/Screen.hpp"
#include "TavraRender/ClockThread.hpp"

#include <bit>
#include <unordered_map>
#include <vector>

namespace tavras {

std::size_t SharedBeat::KeyHash::operator()(Key const& key) const
{
    // 0.0 and -0.0 compare equal but differ in bits, and equal keys must have equal hashes.
    float rate = key.rate == 0 ? 0.0f : key.rate;
    std::size_t bits = std::bit_cast<std::uint32_t>(rate);
    return (static_cast<std::size_t>(key.display) * 0x9E3779B97F4A7C15ull) ^ bits;
}

std::shared_ptr<SharedBeat> SharedBeat::on(platform::Screen const& screen, float rate)
{
    static std::unordered_map<Key, std::shared_ptr<SharedBeat>, KeyHash> beats;
    Key key { screen.displayNumber(), rate };
    if (auto found = beats.find(key); found != beats.end())
        return found->second;

    auto& clockThread = ClockThread::shared();
    std::shared_ptr<SharedBeat> beat(new SharedBeat);
    auto target = std::make_shared<LinkTarget>();
    beat->m_link = screen.displayLink([target](platform::DisplayLink& link) { target->fire(link); });
    target->beat = beat;
    // A rate of 60 asks for 30 to 75, with 60 preferred.
    beat->m_link->setPreferredFrameRateRange({ 0.5f * rate, 1.25f * rate, rate });
    // Paused before it joins the run loop, so no frames come until someone subscribes.
    beat->m_link->setPaused(true);
    clockThread.runLoop().perform([link = beat->m_link] { ClockThread::shared().runLoop().add(link); });
    beats.emplace(key, beat);
    return beat;
}

std::int64_t SharedBeat::add(Tick tick)
{
    std::int64_t id = 0;
    {
        std::lock_guard guard(m_lock);
        id = ++m_nextID;
        m_ticks.emplace(id, std::move(tick));
    }
    updatePaused();
    return id;
}

void SharedBeat::remove(std::int64_t id)
{
    {
        std::lock_guard guard(m_lock);
        m_ticks.erase(id);
    }
    updatePaused();
}

std::size_t SharedBeat::subscriberCount() const
{
    std::lock_guard guard(m_lock);
    return m_ticks.size();
}

void SharedBeat::updatePaused()
{
    // The count is read when the block runs, not when it is queued, so after several quick changes
    // the last block sees the final state. The captured pointer keeps the beat alive until then.
    ClockThread::shared().runLoop().perform([beat = shared_from_this()] { beat->m_link->setPaused(beat->subscriberCount() == 0); });
}

void SharedBeat::fire(double t)
{
    std::map<std::int64_t, Tick> ticks;
    {
        std::lock_guard guard(m_lock);
        // Ticks run on a copy without the lock, so they may call add or remove themselves. One
        // removed during a frame can still run in that frame; one added waits for the next.
        ticks = m_ticks;
    }
    std::vector<std::int64_t> finished;
    platform::Transaction::begin();
    for (auto const& [id, tick] : ticks) {
        if (!tick(t))
            finished.push_back(id);
    }
    platform::Transaction::commit();
    if (finished.empty())
        return;
    bool empty = false;
    {
        std::lock_guard guard(m_lock);
        for (auto id : finished)
            m_ticks.erase(id);
        // Read after the erase and under the same lock, so subscribers added during the frame keep
        // the link running.
        empty = m_ticks.empty();
    }
    if (empty)
        m_link->setPaused(true);
}

void LinkTarget::fire(platform::DisplayLink& link) const
{
    if (auto strong = beat.lock())
        strong->fire(link.targetTimestamp());
}

}
