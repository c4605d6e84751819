/*
 * Converts between 16-bit samples and the bytes of a WAVE file. Decode and DecodeFormat both go
 * through Parse, which finds the format and data chunks with FindChunk and takes sizes from the
 * chunk headers, so the format can be had from just the start of a file. Encode nests calls of
 * Chunk to go the other way.
 */
#include "Engine/Audio/Wave.h"

#include <bit>
#include <cstring>

namespace Engine {
namespace {

static_assert(std::endian::native == std::endian::little, "WAVE fields are copied as they lie in memory");

constexpr uint16_t PCM = 1;
constexpr uint16_t EXTENSIBLE = 0xfffe;
constexpr uint32_t MAX_SAMPLE_RATE = 384'000;

// Laid out as the first 16 bytes of a "fmt " chunk, so that it can be copied whole; the order and
// widths of the fields must not change.
struct FormatChunk {
    uint16_t encoding = PCM;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t bytesPerFrame = 0;
    uint16_t bitsPerSample = 16;

    // Parse relies on this before it divides by the channels and casts the rate to int.
    bool IsSupported() const {
        return (encoding == PCM || encoding == EXTENSIBLE) && bitsPerSample == 16 && (channels == 1 || channels == 2) &&
               sampleRate > 0 && sampleRate <= MAX_SAMPLE_RATE;
    }
};

template <class T>
std::string_view BytesOf(const T* values, size_t count = 1) {
    return {reinterpret_cast<const char*>(values), count * sizeof(T)};
}

// Adds no padding byte, which a body of odd length would need; the bodies that Encode passes are
// all even.
std::string Chunk(std::string id, std::string_view body) {
    const auto size = static_cast<uint32_t>(body.size());
    return id.append(BytesOf(&size)).append(body);
}

/// A chunk, and what of its bytes lies in the bytes at hand.
struct FoundChunk {
    std::string_view bytes;
    size_t size = 0;
};

/// `chunks` is the start of `length` bytes of chunks as they lie in the file: a chunk found may end beyond it.
std::optional<FoundChunk> FindChunk(std::string_view chunks, size_t length, std::string_view id) {
    while (chunks.size() >= 8) {
        uint32_t size = 0;
        std::memcpy(&size, chunks.data() + 4, sizeof size);
        // A chunk that claims more than the rest of the file ends the search. The subtraction
        // cannot wrap, as length is at least chunks.size().
        if (size > length - 8) break;
        if (chunks.starts_with(id)) return FoundChunk{chunks.substr(8, size), size};
        // A body of odd length is followed by a padding byte: one of 5 bytes moves on by 8 + 5 + 1
        // = 14.
        const size_t next = std::min(length, size_t{8} + size + size % 2);
        chunks.remove_prefix(std::min(chunks.size(), next));
        length -= next;
    }
    return std::nullopt;
}

/// The format, and what of the samples' bytes lies in `file`: the start of a file `length` bytes long.
std::optional<std::pair<WaveFormat, std::string_view>> Parse(std::string_view file, size_t length) {
    if (file.size() < 12 || length < file.size() || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE")
        return std::nullopt;
    const auto header = FindChunk(file.substr(12), length - 12, "fmt ");
    const auto data = FindChunk(file.substr(12), length - 12, "data");
    // The format must lie wholly in the bytes at hand; of the data, the chunk's header is enough.
    if (!header || !data || header->bytes.size() < sizeof(FormatChunk)) return std::nullopt;

    FormatChunk format;
    std::memcpy(&format, header->bytes.data(), sizeof format);
    if (!format.IsSupported()) return std::nullopt;
    // Drops an incomplete last frame: 7 bytes of stereo are 3 samples, of which 2 are kept.
    const size_t samples = data->size / sizeof(int16_t) / format.channels * format.channels;
    return std::pair(WaveFormat{static_cast<int>(format.sampleRate), format.channels, samples}, data->bytes);
}

}  // namespace

std::optional<Wave> Wave::Decode(std::string_view file) {
    const auto parsed = Parse(file, file.size());
    if (!parsed) return std::nullopt;
    const auto& [format, data] = *parsed;
    Wave wave{format.sampleRate, format.channels, std::vector<int16_t>(format.samples)};
    // Copies no more than the vector holds, so the bytes of a dropped partial frame stay behind.
    data.copy(reinterpret_cast<char*>(wave.samples.data()), wave.samples.size() * sizeof(int16_t));
    return wave;
}

std::optional<WaveFormat> Wave::DecodeFormat(std::string_view file) {
    return DecodeFormat(file, file.size());
}

std::optional<WaveFormat> Wave::DecodeFormat(std::string_view start, size_t length) {
    const auto parsed = Parse(start, length);
    return parsed ? std::optional(parsed->first) : std::nullopt;
}

std::string Wave::Encode() const {
    const FormatChunk format{.channels = static_cast<uint16_t>(channels),
                             .sampleRate = static_cast<uint32_t>(sampleRate),
                             .bytesPerSecond = static_cast<uint32_t>(sampleRate * channels * 2),
                             .bytesPerFrame = static_cast<uint16_t>(channels * 2)};
    return Chunk("RIFF",
                 "WAVE" + Chunk("fmt ", BytesOf(&format)) + Chunk("data", BytesOf(samples.data(), samples.size())));
}

}  // namespace Engine
