#include "Platform/Video/VideoDecoder.hpp"

#include "Platform/Video/VideoPicture.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavras::platform {

namespace {

constexpr double forever = std::numeric_limits<double>::infinity();

struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePointer = std::unique_ptr<AVFrame, FrameFree>;

// libavformat reads the file through our own descriptor, which was checked
// to be a regular file: opening a FIFO by name would block until a writer
// came.
int readFile(void* opaque, std::uint8_t* buffer, int size)
{
    int const descriptor = *static_cast<int*>(opaque);
    ssize_t count = 0;
    do
        count = ::read(descriptor, buffer, static_cast<std::size_t>(size));
    while (count < 0 && errno == EINTR);
    if (count == 0)
        return AVERROR_EOF;
    return count < 0 ? AVERROR(errno) : static_cast<int>(count);
}

std::int64_t seekFile(void* opaque, std::int64_t offset, int whence)
{
    int const descriptor = *static_cast<int*>(opaque);
    if (whence == AVSEEK_SIZE) {
        struct stat facts {};
        return ::fstat(descriptor, &facts) == 0 ? facts.st_size : AVERROR(errno);
    }
    off_t const at = ::lseek(descriptor, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

int halted(void* opaque)
{
    return static_cast<std::atomic<bool> const*>(opaque)->load() ? 1 : 0;
}

// One thread decodes 1080p at 60 frames a second well within real time, and
// threads that hand frames to each other cost CPU time in waking each
// other, so a stream gets more only as its pixels a second ask for them.
int threadsFor(AVCodecParameters const& parameters, AVRational rate)
{
    double const perSecond = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30;
    double const pixelsPerSecond = double(parameters.width) * parameters.height * perSecond;
    double const oneThread = 1920.0 * 1080 * 60;
    return static_cast<int>(std::clamp(std::ceil(pixelsPerSecond / oneThread), 1.0, double(std::clamp(std::thread::hardware_concurrency(), 1U, 4U))));
}

VideoOrientation orientationIn(std::uint8_t const* matrix, std::size_t size)
{
    return matrix && size >= 9 * sizeof(std::int32_t) ? VideoOrientation::fromDisplayMatrix(reinterpret_cast<std::int32_t const*>(matrix)) : VideoOrientation {};
}

}

// Everything of libavformat and libavcodec, used on the decoding thread only.
struct VideoDecoder::Media {
    struct Frame {
        FramePointer frame;
        double start = 0;
        // The first frame of the first pass also shows before its time.
        bool first = false;
        bool made = false;
        ImageHandle picture;
    };

    std::atomic<bool>& halt;
    int descriptor = -1;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    FramePointer scratch { av_frame_alloc() };
    AVStream* stream = nullptr;
    double timeBase = 0;
    std::int64_t origin = AV_NOPTS_VALUE;
    std::int64_t earliestStamp = AV_NOPTS_VALUE;
    // A frame's time when it has no timestamp and its length when it has no
    // duration: the stream's frame rate, else 25 frames a second.
    double frameDuration = 0.04;
    VideoPictureMaker maker;

    // The frame due at the time last served, and those decoded after it.
    std::optional<Frame> current;
    std::deque<Frame> ahead;
    std::size_t aheadLimit = 2;
    int pass = 0;
    int framesThisPass = 0;
    bool draining = false;
    int failures = 0;
    bool ended = false;
    std::optional<double> lastTime;
    double lastDuration = 0;
    std::optional<double> period;
    Counts counts;

    Media(std::atomic<bool>& halt, std::size_t budget)
        : halt(halt)
        , maker(budget)
    {
    }

    ~Media()
    {
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format)
            avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (descriptor >= 0)
            ::close(descriptor);
    }

    Media(Media const&) = delete;
    Media& operator=(Media const&) = delete;

    bool open(std::filesystem::path const& path, std::size_t budget)
    {
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat facts {};
        if (descriptor < 0 || ::fstat(descriptor, &facts) != 0 || !S_ISREG(facts.st_mode) || !scratch)
            return false;
        constexpr int bufferSize = 1 << 16;
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(bufferSize));
        io = buffer ? avio_alloc_context(buffer, bufferSize, 0, &descriptor, readFile, nullptr, seekFile) : nullptr;
        if (!io) {
            av_free(buffer);
            return false;
        }
        format = avformat_alloc_context();
        if (!format)
            return false;
        format->pb = io;
        format->interrupt_callback = { halted, &halt };
        // The name still guides the guess of the file's format.
        if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
            return false;
        // Finding the streams' facts may decode a frame: no larger than the
        // budget allows.
        auto const maxPixels = static_cast<std::int64_t>(budget / 4);
        std::vector<AVDictionary*> options(format->nb_streams, nullptr);
        for (auto& option : options)
            av_dict_set_int(&option, "max_pixels", maxPixels, 0);
        int const found = avformat_find_stream_info(format, options.data());
        for (auto& option : options)
            av_dict_free(&option);
        if (found < 0)
            return false;
        AVCodec const* decoder = nullptr;
        int const index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (index < 0 || !decoder)
            return false;
        stream = format->streams[index];
        auto const* parameters = stream->codecpar;
        if (parameters->width > 0 && parameters->height > 0) {
            auto const aspect = av_guess_sample_aspect_ratio(format, stream, nullptr);
            if (!maker.fits(parameters->width, parameters->height, aspect.num, aspect.den, streamOrientation()))
                return false;
            auto const frameBytes = std::size_t(parameters->width) * std::size_t(parameters->height) * 4;
            aheadLimit = std::clamp<std::size_t>(budget / frameBytes, 1, 4);
        }
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, parameters) < 0)
            return false;
        codec->max_pixels = maxPixels;
        codec->pkt_timebase = stream->time_base;
        auto const rate = av_guess_frame_rate(format, stream, nullptr);
        codec->thread_count = threadsFor(*parameters, rate);
        if (avcodec_open2(codec, decoder, nullptr) < 0)
            return false;
        packet = av_packet_alloc();
        if (!packet)
            return false;
        timeBase = av_q2d(stream->time_base);
        if (format->start_time != AV_NOPTS_VALUE)
            origin = av_rescale_q(format->start_time, AV_TIME_BASE_Q, stream->time_base);
        else if (stream->start_time != AV_NOPTS_VALUE)
            origin = stream->start_time;
        if (rate.num > 0 && rate.den > 0)
            frameDuration = av_q2d(av_inv_q(rate));
        return timeBase > 0;
    }

    VideoOrientation streamOrientation() const
    {
        std::size_t size = 0;
        auto const* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
        return orientationIn(matrix, size);
    }

    VideoOrientation orientationOf(AVFrame const& frame) const
    {
        if (auto const* data = av_frame_get_side_data(&frame, AV_FRAME_DATA_DISPLAYMATRIX))
            return orientationIn(data->data, data->size);
        return streamOrientation();
    }

    bool wantsMore() const { return !ended && ahead.size() < aheadLimit; }
    bool showsNothing() const { return ended && !current && ahead.empty(); }

    // Seconds into the pass: the best-effort timestamp from the file's
    // start; without one, or one that does not move on, the time after the
    // frame before.
    double passTime(AVFrame const& frame)
    {
        double const duration = frame.pkt_duration > 0 ? double(frame.pkt_duration) * timeBase : frameDuration;
        std::int64_t const stamp = frame.best_effort_timestamp;
        double t = 0;
        if (stamp != AV_NOPTS_VALUE) {
            if (origin == AV_NOPTS_VALUE)
                origin = stamp;
            t = double(stamp - origin) * timeBase;
        } else if (lastTime) {
            t = *lastTime + lastDuration;
        }
        if (lastTime && !(t > *lastTime))
            t = *lastTime + lastDuration;
        lastTime = t;
        lastDuration = duration;
        return t;
    }

    bool seekToStart()
    {
        // The earliest stamp read, a decoding time before the first shown: a
        // seek to the first frame's own time can land after the keyframe it
        // needs. A stream without stamps starts at the first byte.
        bool const atStart = earliestStamp != AV_NOPTS_VALUE ? av_seek_frame(format, stream->index, earliestStamp, AVSEEK_FLAG_BACKWARD) >= 0
                                                              : av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE) >= 0;
        if (!atStart)
            return false;
        avcodec_flush_buffers(codec);
        draining = false;
        failures = 0;
        framesThisPass = 0;
        lastTime.reset();
        return true;
    }

    // Starts decoding the pass again from its beginning, dropping what is
    // held; where the file cannot go back, decoding goes on as it was.
    void restart(int toPass)
    {
        if (!seekToStart())
            return;
        current.reset();
        ahead.clear();
        ended = false;
        pass = toPass;
    }

    void endOfPass(bool loops)
    {
        draining = false;
        if (framesThisPass == 0) {
            ended = true;
            return;
        }
        if (!period)
            period = std::max(*lastTime + lastDuration, 1e-3);
        if (!loops || !seekToStart()) {
            ended = true;
            return;
        }
        ++pass;
    }

    // Decodes the next frame into `ahead`; false when none comes.
    bool decodeOne(bool loops)
    {
        while (!ended && !halt.load()) {
            int const received = avcodec_receive_frame(codec, scratch.get());
            if (received == 0) {
                failures = 0;
                ++counts.decoded;
                Frame next;
                next.frame.reset(av_frame_alloc());
                next.first = pass == 0 && framesThisPass == 0;
                if (!next.frame)
                    throw std::bad_alloc();
                av_frame_move_ref(next.frame.get(), scratch.get());
                next.start = passTime(*next.frame) + (pass > 0 ? pass * *period : 0);
                ++framesThisPass;
                ahead.push_back(std::move(next));
                return true;
            }
            bool const failed = received != AVERROR(EAGAIN) && received != AVERROR_EOF;
            // A frame that does not decode is passed over, as players do; a
            // decoder that does nothing else ends the pass.
            failures = failed ? failures + 1 : 0;
            if (received == AVERROR_EOF || (draining && !failed) || failures > 1000) {
                endOfPass(loops);
                continue;
            }
            if (draining)
                continue;
            if (av_read_frame(format, packet) < 0) {
                draining = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream->index) {
                for (auto const stamp : { packet->dts, packet->pts })
                    if (stamp != AV_NOPTS_VALUE && (earliestStamp == AV_NOPTS_VALUE || stamp < earliestStamp))
                        earliestStamp = stamp;
                avcodec_send_packet(codec, packet);
            }
            av_packet_unref(packet);
        }
        return false;
    }

    Shown serve(double t, bool loops)
    {
        bool const before = current && t < current->start && !current->first;
        if (period && loops) {
            int const wanted = static_cast<int>(std::clamp(std::floor(t / *period), 0.0, 1e9));
            if (before || wanted > pass + 1)
                restart(wanted);
        } else if (before) {
            restart(0);
        }
        // Frames passed over on the way are dropped unconverted.
        while (true) {
            if (ahead.empty()) {
                if (!decodeOne(loops))
                    break;
                continue;
            }
            if (current && ahead.front().start > t)
                break;
            current = std::move(ahead.front());
            ahead.pop_front();
        }
        if (!current)
            return {};
        if (!current->made) {
            current->made = true;
            auto const& frame = *current->frame;
            auto const aspect = av_guess_sample_aspect_ratio(format, stream, current->frame.get());
            current->picture = maker.make(frame, aspect.num, aspect.den, orientationOf(frame));
            ++counts.converted;
        }
        return { current->picture, current->first ? -forever : current->start, ahead.empty() ? forever : ahead.front().start };
    }
};

VideoDecoder::VideoDecoder(std::filesystem::path path, std::size_t budget)
{
    m_thread = std::thread([this, path = std::move(path), budget] { run(path, budget); });
}

VideoDecoder::~VideoDecoder()
{
    m_halt = true;
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void VideoDecoder::request(double time, bool loops)
{
    {
        std::lock_guard guard(m_lock);
        if (m_requested > 0 && m_wanted == time && m_loops == loops)
            return;
        m_wanted = time;
        m_loops = loops;
        ++m_requested;
    }
    m_changed.notify_all();
}

VideoDecoder::Shown VideoDecoder::shown() const
{
    std::lock_guard guard(m_lock);
    return m_shown;
}

bool VideoDecoder::waitUntilServed(double seconds)
{
    std::unique_lock lock(m_lock);
    m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_served == m_requested || m_failed; });
    return m_served == m_requested;
}

VideoDecoder::Counts VideoDecoder::counts() const
{
    std::lock_guard guard(m_lock);
    return m_counts;
}

void VideoDecoder::run(std::filesystem::path const& path, std::size_t budget)
{
    std::unique_ptr<Media> media;
    // A file that fails in any way, memory included, shows nothing; it
    // never ends the program.
    auto fail = [this] {
        {
            std::lock_guard guard(m_lock);
            m_failed = true;
        }
        m_changed.notify_all();
    };
    try {
        media = std::make_unique<Media>(m_halt, budget);
        if (!media->open(path, budget))
            return fail();
    } catch (std::exception const&) {
        return fail();
    }
    std::unique_lock lock(m_lock);
    while (true) {
        m_changed.wait(lock, [&] { return m_stopping || m_requested != m_served || media->wantsMore(); });
        if (m_stopping)
            return;
        bool const loops = m_loops;
        bool const serving = m_requested != m_served;
        auto const serial = m_requested;
        double const wanted = m_wanted;
        lock.unlock();
        Shown shown;
        bool failed = false;
        try {
            if (serving)
                shown = media->serve(wanted, loops);
            else
                media->decodeOne(loops);
            failed = media->showsNothing();
        } catch (std::exception const&) {
            failed = true;
        }
        lock.lock();
        if (serving) {
            m_shown = std::move(shown);
            m_served = serial;
        }
        m_counts = media->counts;
        m_failed = failed;
        if (serving || failed)
            m_changed.notify_all();
        if (failed)
            return;
    }
}

}
