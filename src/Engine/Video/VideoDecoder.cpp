/*
 * Decodes the pictures of a Matroska, WebM or MP4-like file held in memory, calling FFmpeg through
 * pointers that are looked up at run time. The constructor moves the bytes into State, and
 * State::Open then stacks a memory reader, a container and a codec on them in that order. Next
 * asks Decode for one picture, has Convert turn it into RGBA and works out its time. These steps
 * share one packet, one frame and one scaler, so a decoder serves one caller at a time. Draining
 * marks that the container has run out, and Rewind has to clear it.
 */
#include "Engine/Video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <type_traits>

#include "Engine/Core/Exception.h"

namespace Engine {

namespace {

// What the decoder calls, by library.
// clang-format off
#define FFMPEG_FUNCTIONS(F)                                                                                        \
    F(avutil, av_strerror) F(avutil, av_malloc) F(avutil, av_free) F(avutil, av_freep) F(avutil, av_strdup)        \
    F(avutil, av_frame_alloc) F(avutil, av_frame_free) F(avutil, av_frame_unref) F(avutil, av_log_set_level)       \
    F(avcodec, av_packet_alloc) F(avcodec, av_packet_free) F(avcodec, av_packet_unref)                             \
    F(avcodec, avcodec_alloc_context3) F(avcodec, avcodec_free_context) F(avcodec, avcodec_parameters_to_context)  \
    F(avcodec, avcodec_open2) F(avcodec, avcodec_receive_frame) F(avcodec, avcodec_send_packet)                    \
    F(avcodec, avcodec_flush_buffers) F(avformat, avio_alloc_context) F(avformat, avio_context_free)               \
    F(avformat, avformat_alloc_context) F(avformat, avformat_open_input) F(avformat, avformat_close_input)         \
    F(avformat, avformat_find_stream_info) F(avformat, av_find_best_stream) F(avformat, av_read_frame)             \
    F(avformat, av_seek_frame) F(swscale, sws_getCachedContext) F(swscale, sws_scale) F(swscale, sws_freeContext)
// clang-format on

/// FFmpeg's functions. Its libraries are opened when the first video is read, not with the program: most runs show no
/// video, and loading them, with the hundred libraries that they bring in, was most of the time before main().
struct Library {
// The signature comes from the header, but decltype does not evaluate the name, so the program
// needs no such symbol when it is linked.
#define FUNCTION(library, name) decltype(&::name) name = nullptr;
    FFMPEG_FUNCTIONS(FUNCTION)
#undef FUNCTION
};

/// The file name under which the system keeps a library of that major version.
std::string SharedName(const char* library, int major) {
    return fmt::format("lib{}.so.{}", library, major);
}

Library Open() {
    // The majors are those of the headers compiled against. The code reads and writes fields of
    // FFmpeg's structs directly, so a library of another major could lay them out differently.
    const std::pair<const char*, int> versions[] = {{"avutil", LIBAVUTIL_VERSION_MAJOR},
                                                    {"avcodec", LIBAVCODEC_VERSION_MAJOR},
                                                    {"avformat", LIBAVFORMAT_VERSION_MAJOR},
                                                    {"swscale", LIBSWSCALE_VERSION_MAJOR}};
    std::map<std::string_view, void*> opened;
    for (const auto& [library, major] : versions) {
        const std::string name = SharedName(library, major);
        // RTLD_NOW resolves the library's symbols here, so an incomplete installation fails with a
        // message and not in the middle of a video.
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw Exception("Videos cannot be played without {}: {}", name, dlerror());
        opened[library] = handle;
    }
    Library functions;
    // A library named in FFMPEG_FUNCTIONS needs an entry in versions too, or at() throws.
    const auto find = [&](std::string_view library, const char* name, auto& function) {
        void* found = dlsym(opened.at(library), name);
        if (!found) throw Exception("Videos cannot be played: lib{} has no {}", library, name);
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(found);
    };
#define FUNCTION(library, name) find(#library, #name, functions.name);
    FFMPEG_FUNCTIONS(FUNCTION)
#undef FUNCTION
    return functions;
}

/// Opened once, and kept until the program ends. Throws while they cannot be opened.
const Library& Ffmpeg() {
    // If Open throws, the static stays uninitialised and the next call tries again.
    static const Library library = Open();
    return library;
}

constexpr int IO_BUFFER_BYTES = 32 << 10;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Ffmpeg().av_strerror(code, text, sizeof text);
    return text;
}

// Stands in for the container's io_open callback: the negative code makes any attempt to open a
// further file fail.
int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// Only negative codes are errors. Zero and above pass, which lets Open check a stream index the
// same way.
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
    // The first use of Ffmpeg() in a State, so missing libraries throw here, before there is
    // anything to release.
    AVPacket* Packet = Ffmpeg().av_packet_alloc();
    AVFrame* Decoded = Ffmpeg().av_frame_alloc();
    int Stream = -1;
    double TimeBase = 0;
    bool Draining = false;

    // Also runs after an Open that failed halfway, as these functions accept null. The container
    // goes before the reader it uses, and the buffer before Io, because avio_context_free does not
    // free it. The buffer is taken from Io since FFmpeg may have replaced the one it was given.
    ~State() {
        Ffmpeg().sws_freeContext(Scaler);
        Ffmpeg().avcodec_free_context(&Codec);
        Ffmpeg().avformat_close_input(&Format);
        if (Io) Ffmpeg().av_freep(&Io->buffer);
        Ffmpeg().avio_context_free(&Io);
        Ffmpeg().av_packet_free(&Packet);
        Ffmpeg().av_frame_free(&Decoded);
    }

    // Copies at most what is left. With 100000 bytes and requests of 32768, it returns 32768 three
    // times, then 1696, then AVERROR_EOF, since a count of 0 is not how the end is told.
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
        // A question about the size, which must not move the position.
        if (whence == AVSEEK_SIZE) return size;
        // The mask drops flags that FFmpeg may add to whence, such as AVSEEK_FORCE.
        const int64_t base = (whence & 3) == SEEK_CUR ? state.Position : (whence & 3) == SEEK_END ? size : 0;
        // The end itself is allowed: of 1000 bytes, -100 from the end gives 900 and 1000 is
        // accepted, while 1001 is refused and leaves the position as it was.
        if (base + offset < 0 || base + offset > size) return AVERROR(EINVAL);
        return state.Position = base + offset;
    }

    // Bytes must be filled first, and the State must stay at its address, because the reader keeps
    // this pointer.
    void Open(int maxSide) {
        if (!Packet || !Decoded) throw Exception("out of memory");
        auto* buffer = static_cast<uint8_t*>(Ffmpeg().av_malloc(IO_BUFFER_BYTES));
        Io = Ffmpeg().avio_alloc_context(buffer, IO_BUFFER_BYTES, 0, this, &Read, nullptr, &Seek);
        if (!Io) {
            Ffmpeg().av_free(buffer);
            throw Exception("out of memory");
        }
        Format = Ffmpeg().avformat_alloc_context();
        if (!Format) throw Exception("out of memory");
        Format->pb = Io;
        // Keeps FFmpeg from closing Io with the container; the destructor does that.
        Format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Bytes from outside may be a playlist that names other files and addresses: nothing but these bytes is read,
        // and only by the two containers that videos come in.
        Format->io_open = &RefuseToOpen;
        // Copied with FFmpeg's allocator because the context frees the string itself.
        Format->format_whitelist = Ffmpeg().av_strdup("matroska,mov");
        // On failure it frees the context and clears the pointer.
        Check(Ffmpeg().avformat_open_input(&Format, nullptr, nullptr, nullptr), "not a video");
        Check(Ffmpeg().avformat_find_stream_info(Format, nullptr), "no streams");
        const AVCodec* decoder = nullptr;
        Stream = Ffmpeg().av_find_best_stream(Format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        Check(Stream, "no picture");
        const AVStream& stream = *Format->streams[Stream];
        const AVCodecParameters& parameters = *stream.codecpar;
        // Checked before a codec is set up for that size. With a maxSide of 2048, 2048 x 2048
        // passes and 2049 x 16 is refused.
        if (parameters.width <= 0 || parameters.height <= 0 || parameters.width > maxSide ||
            parameters.height > maxSide)
            throw Exception("a picture of {} x {}", parameters.width, parameters.height);
        Codec = Ffmpeg().avcodec_alloc_context3(decoder);
        if (!Codec) throw Exception("out of memory");
        Check(Ffmpeg().avcodec_parameters_to_context(Codec, &parameters), "unreadable parameters");
        Codec->thread_count = 1;  // Decoding is the frame's own work.
        Check(Ffmpeg().avcodec_open2(Codec, decoder, nullptr), "no decoder");
        TimeBase = av_q2d(stream.time_base);
    }

    /// The next decoded picture in Decoded, or false at the end.
    bool Decode() {
        // Asks for a picture before feeding more, since a packet may yield none or several. EAGAIN
        // means that the codec wants another packet.
        while (true) {
            const int received = Ffmpeg().avcodec_receive_frame(Codec, Decoded);
            if (received == 0) return true;
            if (received == AVERROR_EOF) return false;
            if (received != AVERROR(EAGAIN)) Check(received, "damaged picture");
            if (Draining) return false;
            const int read = Ffmpeg().av_read_frame(Format, Packet);
            if (read == AVERROR_EOF) {
                Draining = true;
                // The null packet makes the codec hand out the pictures it still holds back.
                Check(Ffmpeg().avcodec_send_packet(Codec, nullptr), "damaged end");
                continue;
            }
            Check(read, "damaged stream");
            if (Packet->stream_index == Stream) {
                const int sent = Ffmpeg().avcodec_send_packet(Codec, Packet);
                // Released before the check, so that a throw does not leave its data held.
                Ffmpeg().av_packet_unref(Packet);
                Check(sent, "damaged packet");
            } else {
                Ffmpeg().av_packet_unref(Packet);
            }
        }
    }

    /// Decoded as four bytes a pixel, the bottom row first.
    Bitmap Convert() {
        const Vector2Int size{Codec->width, Codec->height};
        if (Decoded->width != size.x || Decoded->height != size.y) throw Exception("the picture changed its size");
        // The scaler is reused while size and format stay the same, and replaced when they change.
        Scaler =
            Ffmpeg().sws_getCachedContext(Scaler, size.x, size.y, static_cast<AVPixelFormat>(Decoded->format), size.x,
                                          size.y, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!Scaler) throw Exception("no conversion from pixel format {}", Decoded->format);
        Bitmap pixels(size);
        // For 4 x 3 pixels the stride is 16: writing starts at byte 32 and steps back to 16 and 0.
        const int stride = size.x * 4;
        // Written from the last row up, so that the top row of the picture lands last.
        uint8_t* planes[4] = {pixels.Bytes.data() + static_cast<ptrdiff_t>(stride) * (size.y - 1)};
        const int strides[4] = {-stride};
        Ffmpeg().sws_scale(Scaler, Decoded->data, Decoded->linesize, 0, size.y, planes, strides);
        return pixels;
    }
};

VideoDecoder::VideoDecoder(std::string bytes, int maxSide) : _state(std::make_unique<State>()) {
    // What goes wrong is told by the exception; the library would print it on the standard error besides.
    Ffmpeg().av_log_set_level(AV_LOG_QUIET);
    _state->Bytes = std::move(bytes);
    // If this throws, _state is already a complete member and releases what was opened.
    _state->Open(maxSide);
}

// Defined here because unique_ptr needs the whole of State to delete it.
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
    // Stamps count ticks of the stream's time base. With a start of 500, a stamp of 1500 and 0.001
    // seconds a tick, the picture is due at 1.0. One without a stamp gets 0.
    Frame frame{.Seconds = stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp - start) * state.TimeBase,
                .Pixels = state.Convert()};
    Ffmpeg().av_frame_unref(state.Decoded);
    return frame;
}

void VideoDecoder::Rewind() {
    State& state = *_state;
    Check(Ffmpeg().av_seek_frame(state.Format, state.Stream, 0, AVSEEK_FLAG_BACKWARD), "cannot go back");
    // Drops pictures from before the jump and ends the codec's draining state, without which it
    // would take no more packets.
    Ffmpeg().avcodec_flush_buffers(state.Codec);
    // Left set, it would make Decode report the end as soon as the codec asked for its first
    // packet.
    state.Draining = false;
}

}  // namespace Engine
