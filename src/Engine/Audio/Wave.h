#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What a sound is made of, without the samples themselves.
struct WaveFormat {
    int sampleRate = 44100;
    int channels = 1;  ///< 1 or 2.
    size_t samples = 0;

    float Seconds() const { return static_cast<float>(samples) / static_cast<float>(channels * sampleRate); }
};

/// Uncompressed 16-bit sound, and its form as a WAVE file.
struct Wave {
    int sampleRate = 44100;
    int channels = 1;              ///< 1 or 2.
    std::vector<int16_t> samples;  ///< Interleaved.

    /// Nothing for a file that is damaged or in another format.
    static std::optional<Wave> Decode(std::string_view file);
    /// What Decode would give, without copying the samples.
    static std::optional<WaveFormat> DecodeFormat(std::string_view file);
    /// The same, from the first bytes of a file `length` bytes long: enough that they reach the samples.
    static std::optional<WaveFormat> DecodeFormat(std::string_view start, size_t length);
    std::string Encode() const;

    WaveFormat Format() const { return {sampleRate, channels, samples.size()}; }
    float Seconds() const { return Format().Seconds(); }
};

}  // namespace Engine
