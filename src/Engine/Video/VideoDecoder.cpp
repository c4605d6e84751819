#include "Engine/Video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

#include "Engine/Core/Exception.h"

namespace Engine {

namespace {

constexpr int IO_BUFFER_BYTES = 32 << 10;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

void Check(int code, const char* what) {
    if (code < 0) throw Exception("{}: {}", what, ErrorText(code));
}

}  // namespace

/// The bytes, and FFmpeg's reader over them: it never reaches a file or the network itself.
struct VideoDecoder::State {
    std::string Bytes;
    int64_t Position = 0;
    AVIOContext* Io = nullptr;
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    SwsContext* Scaler = nullptr;
    AVPacket* Packet = av_packet_alloc();
    AVFrame* Decoded = av_frame_alloc();
    int Stream = -1;
    double TimeBase = 0;
    bool Draining = false;

    ~State() {
        sws_freeContext(Scaler);
        avcodec_free_context(&Codec);
        avformat_close_input(&Format);
        if (Io) av_freep(&Io->buffer);
        avio_context_free(&Io);
        av_packet_free(&Packet);
        av_frame_free(&Decoded);
    }

    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto& state = *static_cast<State*>(opaque);
        const int64_t left = static_cast<int64_t>(state.Bytes.size()) - state.Position;
        if (left <= 0) return AVERROR_EOF;
        const int count = static_cast<int>(std::min<int64_t>(size, left));
        std::memcpy(buffer, state.Bytes.data() + state.Position, static_cast<size_t>(count));
        state.Position += count;
        return count;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto& state = *static_cast<State*>(opaque);
        const auto size = static_cast<int64_t>(state.Bytes.size());
        if (whence == AVSEEK_SIZE) return size;
        const int64_t base = (whence & 3) == SEEK_CUR ? state.Position : (whence & 3) == SEEK_END ? size : 0;
        if (base + offset < 0 || base + offset > size) return AVERROR(EINVAL);
        return state.Position = base + offset;
    }

    void Open(int maxSide) {
        if (!Packet || !Decoded) throw Exception("out of memory");
        auto* buffer = static_cast<uint8_t*>(av_malloc(IO_BUFFER_BYTES));
        Io = avio_alloc_context(buffer, IO_BUFFER_BYTES, 0, this, &Read, nullptr, &Seek);
        if (!Io) {
            av_free(buffer);
            throw Exception("out of memory");
        }
        Format = avformat_alloc_context();
        if (!Format) throw Exception("out of memory");
        Format->pb = Io;
        Format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Bytes from outside may be a playlist that names other files and addresses: nothing but these bytes is read,
        // and only by the two containers that videos come in.
        Format->io_open = &RefuseToOpen;
        Format->format_whitelist = av_strdup("matroska,mov");
        // On failure it frees the context and clears the pointer.
        Check(avformat_open_input(&Format, nullptr, nullptr, nullptr), "not a video");
        Check(avformat_find_stream_info(Format, nullptr), "no streams");
        const AVCodec* decoder = nullptr;
        Stream = av_find_best_stream(Format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        Check(Stream, "no picture");
        const AVStream& stream = *Format->streams[Stream];
        const AVCodecParameters& parameters = *stream.codecpar;
        if (parameters.width <= 0 || parameters.height <= 0 || parameters.width > maxSide ||
            parameters.height > maxSide)
            throw Exception("a picture of {} x {}", parameters.width, parameters.height);
        Codec = avcodec_alloc_context3(decoder);
        if (!Codec) throw Exception("out of memory");
        Check(avcodec_parameters_to_context(Codec, &parameters), "unreadable parameters");
        Codec->thread_count = 1;  // Decoding is the frame's own work.
        Check(avcodec_open2(Codec, decoder, nullptr), "no decoder");
        TimeBase = av_q2d(stream.time_base);
    }

    /// The next decoded picture in Decoded, or false at the end.
    bool Decode() {
        while (true) {
            const int received = avcodec_receive_frame(Codec, Decoded);
            if (received == 0) return true;
            if (received == AVERROR_EOF) return false;
            if (received != AVERROR(EAGAIN)) Check(received, "damaged picture");
            if (Draining) return false;
            const int read = av_read_frame(Format, Packet);
            if (read == AVERROR_EOF) {
                Draining = true;
                Check(avcodec_send_packet(Codec, nullptr), "damaged end");
                continue;
            }
            Check(read, "damaged stream");
            if (Packet->stream_index == Stream) {
                const int sent = avcodec_send_packet(Codec, Packet);
                av_packet_unref(Packet);
                Check(sent, "damaged packet");
            } else {
                av_packet_unref(Packet);
            }
        }
    }

    /// Decoded as four bytes a pixel, the bottom row first.
    Bitmap Convert() {
        const Vector2Int size{Codec->width, Codec->height};
        if (Decoded->width != size.x || Decoded->height != size.y) throw Exception("the picture changed its size");
        Scaler = sws_getCachedContext(Scaler, size.x, size.y, static_cast<AVPixelFormat>(Decoded->format), size.x,
                                      size.y, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!Scaler) throw Exception("no conversion from pixel format {}", Decoded->format);
        Bitmap pixels(size);
        const int stride = size.x * 4;
        // Written from the last row up, so that the top row of the picture lands last.
        uint8_t* planes[4] = {pixels.Bytes.data() + static_cast<ptrdiff_t>(stride) * (size.y - 1)};
        const int strides[4] = {-stride};
        sws_scale(Scaler, Decoded->data, Decoded->linesize, 0, size.y, planes, strides);
        return pixels;
    }
};

VideoDecoder::VideoDecoder(std::string bytes, int maxSide) : _state(std::make_unique<State>()) {
    // What goes wrong is told by the exception; the library would print it on the standard error besides.
    av_log_set_level(AV_LOG_QUIET);
    _state->Bytes = std::move(bytes);
    _state->Open(maxSide);
}

VideoDecoder::~VideoDecoder() = default;

Vector2Int VideoDecoder::Size() const {
    return {_state->Codec->width, _state->Codec->height};
}

std::optional<VideoDecoder::Frame> VideoDecoder::Next() {
    State& state = *_state;
    if (!state.Decode()) return std::nullopt;
    const int64_t stamp = state.Decoded->best_effort_timestamp;
    const AVStream& stream = *state.Format->streams[state.Stream];
    const int64_t start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    Frame frame{.Seconds = stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp - start) * state.TimeBase,
                .Pixels = state.Convert()};
    av_frame_unref(state.Decoded);
    return frame;
}

void VideoDecoder::Rewind() {
    State& state = *_state;
    Check(av_seek_frame(state.Format, state.Stream, 0, AVSEEK_FLAG_BACKWARD), "cannot go back");
    avcodec_flush_buffers(state.Codec);
    state.Draining = false;
}

}  // namespace Engine
