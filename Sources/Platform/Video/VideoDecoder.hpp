#pragma once

// Internal to the video player: decoding one file off the main thread.

#include "Platform/Image.hpp"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace tavras::platform {

// Decodes one video file on a thread of its own, a few frames ahead of the
// time last asked for, and makes the picture of the frame due at that time
// only: frames that are passed over are never converted. Times are seconds
// on the item's timeline: 0 is where the file starts, and a looping item
// runs on past its end, its next pass starting one period later.
class VideoDecoder {
public:
    struct Shown {
        ImageHandle picture;
        // The times the picture is due at: from ≤ t < to.
        double from = 0;
        double to = 0;
        bool isDue(double t) const { return picture && from <= t && t < to; }
    };
    struct Counts {
        std::uint64_t decoded = 0;
        std::uint64_t converted = 0;
        bool operator==(Counts const&) const = default;
    };

    // Refuses (shows nothing) what is not a regular file, a stream larger
    // than the budget allows, and anything that does not decode.
    VideoDecoder(std::filesystem::path path, std::size_t budget);
    ~VideoDecoder();
    VideoDecoder(VideoDecoder const&) = delete;
    VideoDecoder& operator=(VideoDecoder const&) = delete;

    // Asks for the picture due at `time`; replaces a request not yet served.
    void request(double time, bool loops);
    // The picture made for the latest request served.
    Shown shown() const;
    // Waits at most `seconds` of real time until the latest request is
    // served or the file is found not to play; whether it was.
    bool waitUntilServed(double seconds);
    Counts counts() const;

private:
    struct Media;
    void run(std::filesystem::path const& path, std::size_t budget);

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    double m_wanted = 0;
    bool m_loops = false;
    std::uint64_t m_requested = 0;
    std::uint64_t m_served = 0;
    bool m_stopping = false;
    bool m_failed = false;
    Shown m_shown;
    Counts m_counts;
    // Read by libavformat's interrupt check while it opens or reads.
    std::atomic<bool> m_halt { false };
    std::thread m_thread;
};

}
