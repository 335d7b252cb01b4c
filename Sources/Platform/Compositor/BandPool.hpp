#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavras::platform::compositing {

// Workers wait for a batch of bands; the calling thread draws bands too.
// Each worker waits on its own condition, so a batch that needs fewer
// threads than the pool holds wakes no more of them.
class BandPool {
public:
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(BandPool const&) = delete;
    BandPool& operator=(BandPool const&) = delete;

    // Draws bands 0..<count on at most `threads` threads, this one among them.
    void run(int count, std::function<void(int)> job, int threads);

private:
    void serve(int index);
    void work();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::vector<std::condition_variable> wakes_;
    std::condition_variable done_;
    std::function<void(int)> job_;
    int next_ = 0, count_ = 0, remaining_ = 0, helpers_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};

}
