#include "Platform/Video/VideoPlayer.hpp"

#include "Platform/Layers/MediaClock.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "Platform/Views/Screen.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace tavras::platform {

// Decodes the frames of one file in order, starting again from the top when
// asked for an earlier time.
struct QueuePlayer::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    double timeBase = 0;
    double duration = 0;
    double shownTime = -1;
    bool ended = false;
    ImageHandle picture;
    // A frame read ahead of the time asked for, shown when its time comes.
    ImageHandle next;
    double nextTime = 0;

    explicit Decoder(std::filesystem::path const& path)
    {
        if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
            format = nullptr;
            return;
        }
        if (avformat_find_stream_info(format, nullptr) < 0)
            return;
        AVCodec const* found = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &found, 0);
        if (stream < 0 || !found)
            return;
        codec = avcodec_alloc_context3(found);
        if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0 || avcodec_open2(codec, found, nullptr) < 0) {
            avcodec_free_context(&codec);
            return;
        }
        timeBase = av_q2d(format->streams[stream]->time_base);
        if (format->streams[stream]->duration > 0)
            duration = double(format->streams[stream]->duration) * timeBase;
        else if (format->duration > 0)
            duration = double(format->duration) / AV_TIME_BASE;
        frame = av_frame_alloc();
        packet = av_packet_alloc();
    }

    ~Decoder()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format)
            avformat_close_input(&format);
    }

    bool usable() const { return codec && frame && packet; }

    void rewind()
    {
        av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec);
        shownTime = -1;
        ended = false;
        next.reset();
    }

    ImageHandle convert()
    {
        int const w = frame->width, h = frame->height;
        if (w <= 0 || h <= 0)
            return nullptr;
        scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler)
            return nullptr;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        std::uint8_t* planes[4] = { bytes.data(), nullptr, nullptr, nullptr };
        int strides[4] = { w * 4, 0, 0, 0 };
        sws_scale(scaler, frame->data, frame->linesize, 0, h, planes, strides);
        return Image::make(w, h, std::move(bytes));
    }

    // Reads on until the frame that shows at `time`.
    ImageHandle at(double time)
    {
        if (!usable())
            return nullptr;
        if (time < shownTime)
            rewind();
        if (next) {
            if (nextTime > time + 1e-6)
                return picture;
            picture = std::move(next);
            shownTime = nextTime;
            next.reset();
        }
        while (!ended) {
            int received = avcodec_receive_frame(codec, frame);
            if (received == 0) {
                double const t = frame->best_effort_timestamp == AV_NOPTS_VALUE ? shownTime + 0.04 : double(frame->best_effort_timestamp) * timeBase;
                if (picture && t > time + 1e-6) {
                    next = convert();
                    nextTime = t;
                    break;
                }
                picture = convert();
                shownTime = t;
                continue;
            }
            if (received == AVERROR_EOF) {
                ended = true;
                break;
            }
            int const read = av_read_frame(format, packet);
            if (read < 0) {
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream)
                avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
        return picture;
    }
};

QueuePlayer::QueuePlayer() = default;
QueuePlayer::~QueuePlayer() = default;

void QueuePlayer::replaceCurrentItem(std::optional<std::filesystem::path> item)
{
    m_item = std::move(item);
    m_decoder.reset();
    m_heldAt = 0;
    m_startedAt = MediaClock::now();
}

void QueuePlayer::play()
{
    if (m_playing)
        return;
    m_playing = true;
    m_startedAt = MediaClock::now() - m_heldAt;
}

void QueuePlayer::pause()
{
    if (!m_playing)
        return;
    m_heldAt = currentTime();
    m_playing = false;
}

double QueuePlayer::currentTime() const
{
    double t = m_playing ? MediaClock::now() - m_startedAt : m_heldAt;
    if (m_loops && m_decoder && m_decoder->duration > 0)
        t = std::fmod(std::max(0.0, t), m_decoder->duration);
    return t;
}

ImageHandle QueuePlayer::currentPicture()
{
    if (!m_item)
        return nullptr;
    if (!m_decoder)
        m_decoder = std::make_unique<Decoder>(*m_item);
    return m_decoder->at(currentTime());
}

PlayerLooper::PlayerLooper(std::shared_ptr<QueuePlayer> player, std::filesystem::path item)
    : m_player(player)
{
    player->replaceCurrentItem(std::move(item));
    player->setLoops(true);
}

void PlayerLooper::disableLooping()
{
    if (auto player = m_player.lock())
        player->setLoops(false);
}

std::shared_ptr<PlayerLayer> PlayerLayer::make(std::shared_ptr<QueuePlayer> player)
{
    auto layer = std::shared_ptr<PlayerLayer>(new PlayerLayer);
    layer->m_player = std::move(player);
    std::weak_ptr<PlayerLayer> weakLayer = layer;
    auto tick = [weakLayer](DisplayLink&) {
        if (auto layer = weakLayer.lock())
            layer->refresh();
    };
    auto screen = Screens::main();
    layer->m_link = screen ? screen->displayLink(tick) : std::make_shared<DisplayLink>(60, tick);
    layer->m_link->setPreferredFrameRateRange({ 15, 30, 30 });
    RunLoop::main().add(layer->m_link);
    return layer;
}

PlayerLayer::~PlayerLayer()
{
    if (m_link)
        m_link->invalidate();
}

std::shared_ptr<QueuePlayer> PlayerLayer::player() const
{
    return read(m_player);
}

void PlayerLayer::setPlayer(std::shared_ptr<QueuePlayer> player)
{
    write(m_player, std::move(player));
}

VideoGravity PlayerLayer::videoGravity() const
{
    return read(m_gravity);
}

void PlayerLayer::setVideoGravity(VideoGravity gravity)
{
    write(m_gravity, gravity);
    switch (gravity) {
    case VideoGravity::resizeAspect: setContentsGravity(ContentsGravity::resizeAspect); break;
    case VideoGravity::resizeAspectFill: setContentsGravity(ContentsGravity::resizeAspectFill); break;
    case VideoGravity::resize: setContentsGravity(ContentsGravity::resize); break;
    }
}

void PlayerLayer::refresh()
{
    auto player = this->player();
    if (!player || !superlayer())
        return;
    if (auto picture = player->currentPicture(); picture && picture != contents())
        setContents(std::move(picture));
}

}
