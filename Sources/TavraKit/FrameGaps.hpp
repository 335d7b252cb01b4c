#pragma once

#include <cstdint>

namespace tavras {

// Counts the frames missed between display callbacks.
class FrameGaps {
public:
    explicit FrameGaps(double interval)
        : m_interval(interval)
    {
    }

    double interval() const { return m_interval; }
    std::int64_t frames() const { return m_frames; }
    std::int64_t missed() const { return m_missed; }
    double longestGap() const { return m_longestGap; }

    // A gap under one and a half intervals misses nothing. Throws
    // std::invalid_argument, recording nothing, when the gap in intervals is
    // not a finite whole number in range (a non-finite gap, a zero interval).
    void record(double gap);

    bool operator==(FrameGaps const&) const = default;

private:
    double m_interval = 0;
    std::int64_t m_frames = 0;
    std::int64_t m_missed = 0;
    double m_longestGap = 0;
};

}
