/*
 * Shares a batch of numbered jobs between the calling thread and sleeping workers, with all batch
 * state under one mutex. The caller publishes the batch, wakes the helpers it wants, takes jobs
 * itself and then waits until every job has finished. One batch runs at a time, so calls to run
 * must not overlap.
 */
#include "Platform/Compositor/BandPool.hpp"

#include <algorithm>

namespace tavras::platform::compositing {

BandPool::BandPool(int threads)
    : wakes_(static_cast<std::size_t>(std::max(0, threads - 1)))
{
    for (int i = 1; i < threads; ++i)
        workers_.emplace_back([this, i] { serve(i - 1); });
}

BandPool::~BandPool()
{
    {
        // Set under the lock, so no worker can miss it between testing its condition and falling
        // asleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    for (auto& wake : wakes_)
        wake.notify_one();
    for (auto& worker : workers_)
        worker.join();
}

void BandPool::run(int count, std::function<void(int)> job, int threads)
{
    int const helpers = std::clamp(threads - 1, 0, static_cast<int>(workers_.size()));
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        next_ = 0;
        count_ = count;
        remaining_ = count;
        helpers_ = helpers;
        ++generation_;
    }
    for (int i = 0; i < helpers; ++i)
        wakes_[static_cast<std::size_t>(i)].notify_one();
    work();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return remaining_ == 0; });
}

void BandPool::serve(int index)
{
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The generation stops a worker from serving one batch twice; a worker that wakes late
            // finds no jobs left and returns here.
            wakes_[static_cast<std::size_t>(index)].wait(lock, [&] { return stopping_ || (generation_ != seen && index < helpers_); });
            if (stopping_)
                return;
            seen = generation_;
        }
        work();
    }
}

void BandPool::work()
{
    for (;;) {
        int band;
        std::function<void(int)> const* job;
        {
            std::lock_guard lock(mutex_);
            if (next_ >= count_)
                return;
            band = next_++;
            // The pointer outlives the lock because run returns, and job_ can be replaced, only
            // after this job is counted off.
            job = &job_;
        }
        (*job)(band);
        std::lock_guard lock(mutex_);
        if (--remaining_ == 0)
            done_.notify_all();
    }
}

}
