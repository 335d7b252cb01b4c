/*
 * Renders a seamless stereo ambience from a seed. The noise is made longer than the loop and its
 * tail folded over the start by loopify; the drone, which already closes on itself, is mixed in
 * afterwards, and finish sets the level of the sum. One generator runs through it all: the two
 * wander curves, then a noise seed for each channel, then three draws for each partial. Changing
 * the order or number of draws changes the sound a seed gives.
 */
#include "TavraKit/Audio/AmbienceSynth.hpp"

#include "TavraKit/Audio/AudioMath.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace tavras::AmbienceSynth {

namespace {

    constexpr double twoPi = 2 * std::numbers::pi;

    // Kellet's refined pink-noise filter into a band-pass (constant 0 dB peak
    // gain, Q 2.2) whose centre follows `tone`, at a level that follows
    // `level`. The channel's white noise has a generator of its own, seeded
    // from the track's.
    void noiseBed(StereoTrack& track, std::vector<float>& channel, double toneScale, Wander const& tone, Wander const& level)
    {
        // One draw seeds the whole channel, so the number of noise samples does not shift the
        // draws that come after it.
        SeededRandom noise(track.rng.next());
        double const rate = track.sampleRate;
        double const highest = 0.45 * rate;
        double p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;
        double z1 = 0, z2 = 0;
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        for (std::int64_t i = 0; i < track.frameCount; ++i) {
            // The coefficients are refreshed every 64 frames to spare a sine and cosine per
            // sample; the filter state z1 and z2 carries on across each refresh.
            if (i % 64 == 0) {
                // A curve value of 0.5 gives a centre of 440 Hz, or 506 Hz with a tone scale of
                // 1.15.
                double fc = tone.at(i) * 520 + 180;
                fc *= toneScale;
                // The centre must stay below half the sample rate for the filter to work, hence
                // the ceiling of 0.45 times the rate: 3600 Hz at 8000.
                fc = fc > 10 ? std::min(fc, highest) : std::min(10.0, highest);
                double const w = fc * twoPi / rate;
                // This is sin(w) / 2Q, with 4.4 being twice the Q of 2.2.
                double const alpha = std::sin(w) / 4.4;
                double const a0 = alpha + 1;
                b0 = alpha / a0;
                b1 = 0;
                b2 = -alpha / a0;
                a1 = -2 * std::cos(w) / a0;
                a2 = (1 - alpha) / a0;
            }
            // Shifting a 64-bit draw by 11 leaves 53 bits, which a double holds exactly; the scale
            // and offset bring them to -1 up to just below 1.
            double const x = static_cast<double>(noise.next() >> 11) * 0x1p-52 - 1;
            p0 = 0.0555179 * x + 0.99886 * p0;
            p1 = 0.0750759 * x + 0.99332 * p1;
            p2 = 0.153852 * x + 0.969 * p2;
            p3 = 0.3104856 * x + 0.8665 * p3;
            p4 = 0.5329522 * x + 0.55 * p4;
            p5 = -0.016898 * x - 0.7616 * p5;
            double const pink = (0.5362 * x + (p6 + (p0 + p1 + p2 + p3 + p4 + p5))) * 0.11;
            // Set only after pink is formed, so that p6 brings in the white noise of the previous
            // sample.
            p6 = 0.115926 * x;
            double const y = z1 + b0 * pink;
            // z1 takes the old z2, so it must be updated first.
            z1 = z2 + (b1 * pink - a1 * y);
            z2 = b2 * pink - a2 * y;
            // Adds to the channel, which must already hold frameCount samples. A level of 0 still
            // leaves 0.4 of the noise, and 1 gives all of it.
            channel[static_cast<std::size_t>(i)] += static_cast<float>((level.at(i) * 0.6 + 0.4) * (y * 0.25));
        }
    }

    // sin((n × j mod frames) × 2π ÷ frames + phase) for j = 0, 1, 2 …. The
    // index repeats after frames ÷ gcd(n, frames) steps, and the same index
    // gives the same argument and so the same sine: a partial whose cycles
    // share factors with the loop length needs only one period of sines.
    // Sines that never repeat within the loop, or only after a period too
    // long to keep, are computed as they come.
    class SineCycle {
    public:
        SineCycle(std::int64_t n, std::int64_t frames, double phase, std::vector<double>& storage)
            : m_step(n % frames)
            , m_frames(frames)
            , m_framesD(static_cast<double>(frames))
            , m_phase(phase)
            , m_sines(storage)
        {
            m_sines.clear();
            // With n = 6 and 8 frames the gcd is 2 and the period 4: the index runs 0, 6, 4, 2 and
            // returns to 0.
            auto const period = frames / std::gcd(m_step, frames);
            if (period == frames || period > longestKept)
                return;
            m_sines.reserve(static_cast<std::size_t>(period));
            for (std::int64_t j = 0; j < period; ++j)
                m_sines.push_back(next());
            m_index = 0;
        }

        double operator()()
        {
            // An empty table means the constructor chose to compute; a kept one has at least one
            // sine, as the period is never below 1.
            if (m_sines.empty())
                return next();
            double const sine = m_sines[m_position];
            if (++m_position == m_sines.size())
                m_position = 0;
            return sine;
        }

    private:
        // About a million sines, or 8 MB of doubles.
        static constexpr std::int64_t longestKept = std::int64_t(1) << 20;

        double next()
        {
            double const sine = std::sin(static_cast<double>(m_index) * twoPi / m_framesD + m_phase);
            // Index and step are both below m_frames, so one subtraction is enough to wrap.
            // Counting in whole numbers keeps rounding errors from piling up along the loop.
            m_index += m_step;
            if (m_index >= m_frames)
                m_index -= m_frames;
            return sine;
        }

        std::int64_t m_step;
        std::int64_t m_frames;
        double m_framesD;
        double m_phase;
        std::int64_t m_index = 0;
        // Borrowed from the caller and cleared by the constructor: two cycles in use at once need
        // separate vectors, but one vector can serve partial after partial.
        std::vector<double>& m_sines;
        std::size_t m_position = 0;
    };

    struct Partial {
        double frequency;
        double amplitude;
        double pan;
    };

    // The first eight form close pairs panned to opposite sides. Over a 40-second loop 55.0 and
    // 55.18 Hz round to 2200 and 2207 cycles, so that pair beats seven times per loop.
    constexpr std::array<Partial, 10> partials { {
        { 55.0, 0.1, -0.2 },
        { 55.18, 0.1, 0.2 },
        { 110.0, 0.22, -0.3 },
        { 110.3, 0.22, 0.3 },
        { 164.81, 0.16, 0.4 },
        { 165.2, 0.16, -0.4 },
        { 220.0, 0.09, -0.5 },
        { 220.45, 0.09, 0.5 },
        { 329.63, 0.03, 0.7 },
        { 440.6, 0.015, -0.7 },
    } };

}

void space(StereoTrack& track)
{
    // Both channels read the same two curves, so the noise drifts as one body instead of pulling
    // apart.
    Wander const tone = track.wander(7);
    Wander const level = track.wander(9);
    noiseBed(track, track.left, 1.0, tone, level);
    noiseBed(track, track.right, 1.15, tone, level);
}

std::pair<std::vector<float>, std::vector<float>> spaceDrone(double sampleRate, std::int64_t frames, SeededRandom& rng)
{
    // A negative count would turn into a huge unsigned size, so it is raised to 0 first.
    auto const count = static_cast<std::size_t>(std::max<std::int64_t>(frames, 0));
    std::vector<float> left(count, 0.0f);
    std::vector<float> right(count, 0.0f);
    if (frames < 1)
        return { std::move(left), std::move(right) };
    double const framesD = static_cast<double>(frames);
    std::vector<double> tremoloSines, toneSines;
    for (Partial const& partial : partials) {
        // Whole cycles per loop, so that every partial repeats without a seam.
        auto const cycles = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(partial.frequency * (framesD / sampleRate))));
        // The three draws stand in separate statements to fix their order.
        auto const k = static_cast<std::int64_t>(rng.next(3));
        double const tremoloPhase = rng.unit() * 2 * std::numbers::pi;
        double const phase = rng.unit() * 2 * std::numbers::pi;
        // Maps pan -1 to 1 onto an angle of 0 to a quarter turn. The squares of the two gains add
        // up to 1, so a partial keeps its power wherever it sits; pan 0 gives 0.707 on each side.
        double const theta = partial.pan <= -1 ? 0 : (std::min(partial.pan, 1.0) + 1) * std::numbers::pi * 0.25;
        double const leftGain = std::cos(theta);
        double const rightGain = std::sin(theta);

        // Adding 1 gives the tremolo at least one whole cycle per loop, so it closes at the seam
        // as the tone does.
        SineCycle tremolo(k + 1, frames, tremoloPhase, tremoloSines);
        SineCycle tone(cycles, frames, phase, toneSines);
        for (std::size_t j = 0; j < count; ++j) {
            // Swings between 0.1 and 1, so the tremolo never silences a partial.
            double const g = tremolo() * 0.45 + 0.55;
            double const v = tone() * partial.amplitude * g;
            left[j] += static_cast<float>(leftGain * v);
            right[j] += static_cast<float>(v * rightGain);
        }
    }
    return { std::move(left), std::move(right) };
}

void finish(std::vector<float>& left, std::vector<float>& right)
{
    double const leftRMS = AudioMath::rms(left);
    double const rightRMS = AudioMath::rms(right);
    double const rms = std::sqrt((leftRMS * leftRMS + rightRMS * rightRMS) * 0.5);
    float peak = 0;
    for (auto const* channel : { &left, &right }) {
        for (float sample : *channel)
            peak = std::max(peak, std::abs(sample));
    }
    // The negated comparison also returns when a NaN sample has made the RMS NaN.
    if (!(rms > 1e-9) || !(peak > 1e-9))
        return;

    // One gain for both channels keeps the stereo balance. With an RMS of 0.05 and a peak of 0.4
    // the limits are 2.75 and 2, so 2 wins and the peak becomes 0.8, which the clip below brings
    // to about 0.75.
    auto const gain = static_cast<float>(std::min(1.1 / static_cast<double>(peak), 0.1 / rms));
    for (auto* channel : { &left, &right }) {
        for (float& sample : *channel) {
            sample *= gain;
            float const a = std::abs(sample);
            if (a > 0.6f) {
                // The curve leaves 0.6 with a slope of 1, so it joins the untouched range without
                // a corner.
                float const knee = static_cast<float>(std::tanh(static_cast<double>((a - 0.6f) / 0.19f))) * 0.19f + 0.6f;
                sample = std::signbit(sample) ? -knee : knee;
            }
        }
    }
}

AmbienceLoop renderSpace(double sampleRate, double seconds, std::uint64_t seed)
{
    double const rate = sampleRate <= 8000 ? 8000 : std::min(sampleRate, 192000.0);
    double const length = seconds <= 1 ? 1 : (seconds > 600 ? 600 : seconds);
    std::int64_t const frames = std::max<std::int64_t>(64, static_cast<std::int64_t>(length * rate));
    // Three seconds, but at most a fifth of the loop, which meets loopify's demand that the fade
    // be no longer than the loop. A one-second loop at 32000 gets 6400 frames.
    std::int64_t const fade = std::min(frames / 5, static_cast<std::int64_t>(3 * rate));

    StereoTrack track;
    track.sampleRate = rate;
    track.frameCount = frames + fade;
    // Multiplying by an odd constant and the XOR are both reversible in 64 bits, so different
    // seeds stay different, and seed 0 does not start the generator at 0.
    track.rng = SeededRandom((seed * 0x9E3779B97F4A7C15ULL) ^ 0xD1B54A32D192ED03ULL);
    track.left.assign(static_cast<std::size_t>(track.frameCount), 0.0f);
    track.right.assign(static_cast<std::size_t>(track.frameCount), 0.0f);
    space(track);

    auto [droneLeft, droneRight] = spaceDrone(rate, frames, track.rng);

    auto const loop = static_cast<std::size_t>(frames);
    AmbienceLoop result;
    result.sampleRate = rate;
    result.left = AudioMath::loopify(std::move(track.left), loop, static_cast<std::size_t>(fade));
    result.right = AudioMath::loopify(std::move(track.right), loop, static_cast<std::size_t>(fade));
    // The drone joins after the crossfade because its tail would equal its own start, and an
    // equal-power mix of two equal signals swells by up to 1.41 times.
    for (std::size_t i = 0; i < loop; ++i) {
        result.left[i] = droneLeft[i] + result.left[i];
        result.right[i] = droneRight[i] + result.right[i];
    }
    finish(result.left, result.right);
    return result;
}

}
