#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math/Math.h"
#include "synthesise/Recipe.h"

namespace Synthesise {

constexpr int SAMPLE_RATE = 44100;

/// One channel of sound.
using Samples = std::vector<float>;

inline size_t ToFrames(double seconds) {
    return Engine::Math::TruncateTo<size_t>(seconds * SAMPLE_RATE + 0.5);
}

/// One note on a layer's instrument: oscillators, then filters, then the envelope. It starts and ends in silence.
Samples RenderNote(const Layer& layer, const Note& note, uint32_t noiseSeed);

}  // namespace Synthesise
