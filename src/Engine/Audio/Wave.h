#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Uncompressed 16-bit sound, and its form as a WAVE file.
struct Wave {
    int sampleRate = 44100;
    int channels = 1;              ///< 1 or 2.
    std::vector<int16_t> samples;  ///< Interleaved.

    /// Nothing for a file that is damaged or in another format.
    static std::optional<Wave> Decode(std::string_view file);
    std::string Encode() const;

    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate); }
};

}  // namespace Engine
