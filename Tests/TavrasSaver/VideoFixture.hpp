/*
 * Writes small video files through FFmpeg's libraries for tests to use. writeVideo encodes
 * generated frames, while writeMotionJpeg wraps the given bytes in a single packet without an
 * encoder. Both keep the same order: header, packets, trailer, then closing the file and freeing
 * the rest. Once the format context exists, a failure only clears ok, so control still reaches the
 * clean-up at the end.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <filesystem>
#include <string>

namespace tavras::test {

// Writes a small silent MPEG-4 video whose frames go from dark to light, so
// frames taken at different times differ. Returns false when it cannot.
inline bool writeVideo(std::filesystem::path const& path, int width = 64, int height = 48, int frames = 20, int fps = 10)
{
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()) < 0 || !format)
        return false;
    AVCodec const* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = codec ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Any of these may be null here; the free functions at the end accept that.
    bool ok = stream && context && frame && packet;
    if (ok) {
        context->width = width;
        context->height = height;
        // One tick per frame, so the frame number can serve as its pts.
        context->time_base = { 1, fps };
        context->framerate = { fps, 1 };
        context->pix_fmt = AV_PIX_FMT_YUV420P;
        context->gop_size = 5;
        // Such containers store the codec's headers once for the whole file. The flag has to be
        // set before the encoder is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(context, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, context) >= 0;
    }
    if (ok) {
        // Only a request: avformat_write_header may choose another time base, which is why drain
        // rescales each packet.
        stream->time_base = context->time_base;
        ok = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    }
    // Takes the packets that are ready, which may be none, since an encoder can hold frames back.
    auto drain = [&] {
        while (avcodec_receive_packet(context, packet) == 0) {
            av_packet_rescale_ts(packet, context->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    if (ok) {
        frame->format = context->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still refer to the previous frame's buffer, so it must not be
        // overwritten without this call.
        ok = av_frame_make_writable(frame) >= 0;
        // By default luma rises from 16 in frame 0 to 116 in frame 10 and 206 in frame 19. Rows
        // start linesize bytes apart, which may be more than the width.
        for (int y = 0; ok && y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame->data[0][y * frame->linesize[0] + x] = static_cast<std::uint8_t>(16 + (i * 200 / frames));
        // Both chroma planes are half size each way, and 128 is neutral, so the picture is grey.
        for (int plane = 1; ok && plane < 3; ++plane)
            for (int y = 0; y < height / 2; ++y)
                for (int x = 0; x < width / 2; ++x)
                    frame->data[plane][y * frame->linesize[plane] + x] = 128;
        frame->pts = i;
        ok = ok && avcodec_send_frame(context, frame) >= 0;
        drain();
    }
    if (ok) {
        // A null frame ends the input and releases what the encoder held back; those packets must
        // be written before the trailer.
        avcodec_send_frame(context, nullptr);
        drain();
        av_write_trailer(format);
    }
    // avformat_free_context does not close the file, so that is done first.
    if (format->pb)
        avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    avformat_free_context(format);
    return ok;
}

// Writes a QuickTime file of one Motion-JPEG frame holding `jpeg` as it
// stands, its track declared as width × height.
inline bool writeMotionJpeg(std::filesystem::path const& path, std::string const& jpeg, int width, int height)
{
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mov", path.c_str()) < 0 || !format)
        return false;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVPacket* packet = av_packet_alloc();
    bool ok = stream && packet;
    if (ok) {
        // With no encoder to copy from, the stream's parameters are filled in by hand.
        stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        stream->codecpar->codec_id = AV_CODEC_ID_MJPEG;
        stream->codecpar->width = width;
        stream->codecpar->height = height;
        stream->time_base = { 1, 10 };
        ok = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    }
    if (ok && av_new_packet(packet, static_cast<int>(jpeg.size())) >= 0) {
        std::memcpy(packet->data, jpeg.data(), jpeg.size());
        packet->pts = packet->dts = 0;
        // A tenth of a second, in the time base the stream has after the header is written.
        packet->duration = av_rescale_q(1, { 1, 10 }, stream->time_base);
        packet->flags |= AV_PKT_FLAG_KEY;
        ok = av_write_frame(format, packet) >= 0 && av_write_trailer(format) >= 0;
    } else {
        ok = false;
    }
    if (format->pb)
        avio_closep(&format->pb);
    av_packet_free(&packet);
    avformat_free_context(format);
    return ok;
}

}
