/*
 * Keeps a stack of open transactions for each thread and a list of waiting completion blocks
 * shared by all threads. begin takes the tree lock and pushes a frame; noteAdded records
 * animations in the top frame; commit pops it, releases the lock and queues the block with its
 * animations. runDueCompletions later takes out the blocks whose animations are done and runs
 * them. Each begin needs its commit on the same thread, since the lock and the stack belong to
 * that thread.
 */
#include "Platform/Layers/Transaction.hpp"

#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/RunLoop/RunLoop.hpp"

#include <mutex>
#include <vector>

namespace tavras::platform::Transaction {

namespace {

struct Added {
    std::weak_ptr<Layer> layer;
    std::string key;
    std::shared_ptr<Animation const> animation;
};

struct Frame {
    bool disableActions = false;
    std::function<void()> completion;
    std::vector<Added> added;
};

thread_local std::vector<Frame> frames;

struct Pending {
    std::function<void()> completion;
    std::vector<Added> added;
};

std::mutex pendingLock;
std::vector<Pending> pending;

// An animation counts as done once its layer is gone or its key holds another animation or none.
// Without a resolved begin time it is still waiting.
bool isDone(Added const& a, double now)
{
    auto layer = a.layer.lock();
    if (!layer || layer->animation(a.key) != a.animation)
        return true;
    auto begin = layer->resolvedBeginTime(a.key);
    return begin && a.animation->isFinished(layer->localTime(now), *begin);
}

}

void begin()
{
    // Nested transactions lock again on the same thread, so the tree lock has to be recursive.
    Layer::treeLock().lock();
    Frame frame;
    if (!frames.empty())
        frame.disableActions = frames.back().disableActions;
    frames.push_back(std::move(frame));
}

void commit()
{
    if (frames.empty())
        return;
    Frame frame = std::move(frames.back());
    frames.pop_back();
    if (!frames.empty()) {
        // An inner transaction's animations also count for the outer one's block.
        auto& outer = frames.back().added;
        // Copied, because the inner frame still needs its list for its own block.
        outer.insert(outer.end(), frame.added.begin(), frame.added.end());
    }
    Layer::treeLock().unlock();
    if (frame.completion) {
        {
            std::lock_guard guard(pendingLock);
            pending.push_back({ std::move(frame.completion), std::move(frame.added) });
        }
        RunLoop::main().wakeUp();
    }
}

bool disableActions()
{
    return !frames.empty() && frames.back().disableActions;
}

void setDisableActions(bool disable)
{
    if (!frames.empty())
        frames.back().disableActions = disable;
}

void setCompletionBlock(std::function<void()> completion)
{
    if (!frames.empty())
        frames.back().completion = std::move(completion);
}

void noteAdded(std::weak_ptr<Layer> layer, std::string const& key, std::shared_ptr<Animation const> animation)
{
    if (!frames.empty())
        frames.back().added.push_back({ std::move(layer), key, std::move(animation) });
}

bool runDueCompletions()
{
    double now = MediaClock::now();
    std::vector<std::function<void()>> due;
    bool remain = false;
    {
        std::lock_guard guard(pendingLock);
        std::erase_if(pending, [&](Pending& p) {
            for (auto const& a : p.added) {
                if (!isDone(a, now))
                    return false;
            }
            due.push_back(std::move(p.completion));
            return true;
        });
        remain = !pending.empty();
    }
    // The blocks run after pendingLock is released, because one of them may commit a transaction
    // with a block of its own, which takes the same non-recursive mutex.
    for (auto& completion : due)
        completion();
    return remain;
}

Scope::Scope(bool disable)
{
    begin();
    setDisableActions(disable);
}

Scope::~Scope()
{
    commit();
}

}
