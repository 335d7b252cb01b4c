#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace tavras {

namespace platform {
class DisplayLink;
class Screen;
}

// One display link at one rate on one screen, shared by every subscriber.
// Callbacks run on the frame-clock thread, all of one beat in one
// transaction; the link is paused while nobody is subscribed. Beats are
// made by `on` (main thread only) and live as long as the process.
class SharedBeat : public std::enable_shared_from_this<SharedBeat> {
public:
    // Gets the frame's target time; false drops the subscription after this frame.
    using Tick = std::function<bool(double)>;

    struct Key {
        std::uint32_t display = 0;
        float rate = 0;

        bool operator==(Key const&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(Key const& key) const;
    };

    static std::shared_ptr<SharedBeat> on(platform::Screen const& screen, float rate);

    // Numbers start at 1 and are never reused.
    std::int64_t add(Tick tick);
    void remove(std::int64_t id);
    void fire(double t);
    // Pauses the link on the frame-clock thread when nobody is subscribed, runs it otherwise.
    void updatePaused();

    platform::DisplayLink& link() const { return *m_link; }
    std::size_t subscriberCount() const;

private:
    SharedBeat() = default;

    std::shared_ptr<platform::DisplayLink> m_link;
    mutable std::mutex m_lock;
    std::map<std::int64_t, Tick> m_ticks;
    std::int64_t m_nextID = 0;
};

// The display link's target: it holds its beat weakly, so the link does not
// keep the beat alive.
struct LinkTarget {
    std::weak_ptr<SharedBeat> beat;

    void fire(platform::DisplayLink& link) const;
};

}
