/*
 * Renders a `Recipe` into 16-bit stereo samples. Each layer's notes are mixed into one sequence,
 * which is repeated, given its echo and panned between the two channels, while a mono sum feeds
 * the reverberator. Mixing is in floating point with no limit on loudness. Only when everything
 * has been added, and a loop folded, is the peak measured and the whole scaled to the recipe's
 * level.
 */
#include "synthesise/Render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Engine/Math/Math.h"
#include "synthesise/Voice.h"

namespace Synthesise {
namespace {

using Stereo = std::array<Samples, 2>;

constexpr double INAUDIBLE = 0.002;
constexpr double ROOM_SECONDS = 1.8;

void Mix(Samples& target, const Samples& source, size_t offset, double gain) {
    target.resize(std::max(target.size(), offset + source.size()));
    for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * static_cast<float>(gain);
}

// Needs a strength above 0 and below 1. At 0.5 the tail gets room for 9 delays, as 0.5 to the
// ninth is just below `INAUDIBLE`.
void AddEcho(Samples& samples, double strength, double seconds) {
    const size_t delay = ToFrames(seconds);
    samples.resize(samples.size() +
                   delay * Engine::Math::TruncateTo<size_t>(std::log(INAUDIBLE) / std::log(strength) + 1));
    // Running forwards in place makes each echo from the one before.
    for (size_t i = delay; i < samples.size(); ++i) samples[i] += samples[i - delay] * static_cast<float>(strength);
}

Samples RenderLayer(const Layer& layer, uint32_t& seed) {
    Samples sequence;
    for (const Note& note : layer.notes) {
        Mix(sequence, RenderNote(layer, note, ++seed), ToFrames(note.step * layer.step), layer.volume);
    }
    Samples samples;
    // Rounds are spaced by the step count, not the rendered length, so final rests count and
    // ringing notes overlap the next round.
    for (int round = 0; round < layer.repeat; ++round) {
        Mix(samples, sequence, ToFrames(layer.start + round * layer.steps * layer.step), 1);
    }
    if (layer.echo > 0) AddEcho(samples, layer.echo, layer.echoTime);
    return samples;
}

/// Schroeder's reverberator: damped echoes of unrelated lengths, then all-pass filters that smear them.
/// Each ear has its own `stretch` of the lengths, which is what makes the room wide.
Samples Reverberate(Samples dry, size_t stretch) {
    dry.resize(dry.size() + ToFrames(ROOM_SECONDS));
    Samples wet(dry.size());
    for (const size_t length : {1049, 1213, 1361, 1499, 1667, 1811}) {
        Samples line(length + stretch);
        // Each pass loses just enough that the line falls to a thousandth in `ROOM_SECONDS`,
        // before damping.
        const auto feedback =
            static_cast<float>(std::pow(0.001, static_cast<double>(length) / SAMPLE_RATE / ROOM_SECONDS));
        float damped = 0;
        for (size_t i = 0; i < dry.size(); ++i) {
            float& slot = line[i % line.size()];
            wet[i] += slot * 0.2f;
            damped += (slot - damped) * 0.6f;
            slot = dry[i] + damped * feedback;
        }
    }
    for (const size_t length : {149, 379, 523}) {
        Samples line(length + stretch);
        for (size_t i = 0; i < wet.size(); ++i) {
            float& slot = line[i % line.size()];
            const float fed = wet[i] + slot * 0.6f;
            wet[i] = slot - fed * 0.6f;
            slot = fed;
        }
    }
    return wet;
}

Stereo MixLayers(const Recipe& recipe) {
    Stereo mix;
    Samples room;
    uint32_t seed = 0;
    for (const Layer& layer : recipe.layers) {
        const Samples samples = RenderLayer(layer, seed);
        // Pan -1 gives angle 0, left only; pan 0 gives 0.707 in both ears. The squares of the two
        // gains add up to 1.
        const double angle = (layer.pan + 1) * std::numbers::pi / 4;
        Mix(mix[0], samples, 0, std::cos(angle));
        Mix(mix[1], samples, 0, std::sin(angle));
        if (layer.room > 0) Mix(room, samples, 0, layer.room);
    }
    if (room.empty()) return mix;
    Mix(mix[0], Reverberate(room, 0), 0, 1);
    Mix(mix[1], Reverberate(room, 31), 0, 1);
    return mix;
}

/// Whatever rings on past the end is heard over the beginning, so the seam cannot be heard.
void WrapAround(Samples& samples, size_t frames) {
    // With 100 frames, sample 250 is added to sample 50. A shorter sound is padded with silence by
    // the resize.
    for (size_t i = frames; i < samples.size(); ++i) samples[i % frames] += samples[i];
    samples.resize(frames);
}

float Peak(const Stereo& mix, size_t frame) {
    return std::max(std::abs(mix[0][frame]), std::abs(mix[1][frame]));
}

}  // namespace

Engine::Wave Render(const Recipe& recipe) {
    Stereo mix = MixLayers(recipe);
    if (recipe.loop) {
        for (Samples& channel : mix) WrapAround(channel, ToFrames(*recipe.loop));
    }

    size_t frames = mix[0].size();
    float peak = 0;
    for (size_t frame = 0; frame < frames; ++frame) peak = std::max(peak, Peak(mix, frame));
    // A zero peak would divide by zero below. Above zero, the trimming stops at the loudest frame
    // at the latest.
    if (peak == 0) throw RecipeError(1, "the sound is silent");
    while (!recipe.loop && Peak(mix, frames - 1) < peak * INAUDIBLE) --frames;

    Engine::Wave wave{SAMPLE_RATE, 2};
    // A recipe peak of 0.5 puts the loudest sample near 16,384.
    const double scale = recipe.peak / peak * INT16_MAX;
    for (size_t frame = 0; frame < frames; ++frame) {
        for (const Samples& channel : mix)
            wave.samples.push_back(static_cast<int16_t>(std::lrint(channel[frame] * scale)));
    }
    return wave;
}

}  // namespace Synthesise
