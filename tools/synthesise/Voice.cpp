#include "synthesise/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Synthesise {
namespace {

constexpr double TAU = 2 * std::numbers::pi;

/// Pitch, cut-offs and the envelope move slowly enough to be worked out once for this many samples.
constexpr size_t BLOCK = 16;

/// Falls from 1 to exactly 0 as `progress` goes from 0 to 1, quickly at first, like anything that was struck.
double Fall(double progress) {
    constexpr double STEEPNESS = 5;
    const double floor = std::exp(-STEEPNESS);
    return progress >= 1 ? 0 : (std::exp(-STEEPNESS * progress) - floor) / (1 - floor);
}

class Oscillator {
public:
    Oscillator(Shape shape, uint32_t seed) : _shape(shape), _noise(seed) {}

    /// `advance` is in cycles per sample; `offset` bends the phase, in cycles.
    double Next(double advance, double offset) {
        _phase = Wrap(_phase + advance);
        const double phase = Wrap(_phase + offset);
        switch (_shape) {
            case Shape::Sine: return std::sin(TAU * phase);
            case Shape::Triangle: return 4 * std::abs(Wrap(phase + 0.75) - 0.5) - 1;
            case Shape::Square: return Saw(Wrap(phase + 0.5), advance) - Saw(phase, advance);
            case Shape::Saw: return Saw(phase, advance);
            case Shape::Noise: return static_cast<double>(_noise()) / std::mt19937::max() * 2 - 1;
        }
        return 0;
    }

private:
    static double Wrap(double phase) { return phase - std::floor(phase); }

    /// The jump is rounded over two samples; a sharp one would fold back as a harsh whistle.
    static double Saw(double phase, double advance) {
        const double after = std::max(0.0, 1 - phase / advance);
        const double before = std::max(0.0, 1 - (1 - phase) / advance);
        return 2 * phase - 1 + after * after - before * before;
    }

    Shape _shape;
    std::mt19937 _noise;
    double _phase = 0;
};

/// A two-pole state-variable filter, which stays stable while its cut-off moves.
class Filter {
public:
    struct Output {
        double low;
        double high;
    };

    explicit Filter(double resonance) : _damping(1 / resonance) {}

    void Tune(Cutoff cutoff, double progress) {
        _gain = std::tan(std::numbers::pi * cutoff.from * std::pow(cutoff.to / cutoff.from, progress) / SAMPLE_RATE);
    }

    Output Next(double input) {
        const double high = (input - (_damping + _gain) * _band - _low) / (1 + _gain * (_gain + _damping));
        const double band = _gain * high + _band;
        const double low = _gain * band + _low;
        _band = band + _gain * high;
        _low = low + _gain * band;
        return {low, high};
    }

private:
    double _damping;
    double _gain = 0;
    double _band = 0;
    double _low = 0;
};

double Envelope(const Layer& layer, double time, double held) {
    const double level = time < layer.attack ? time / layer.attack
                                             : std::lerp(layer.sustain, 1.0, Fall((time - layer.attack) / layer.decay));
    return layer.sustain > 0 && time > held ? level * Fall((time - held) / layer.release) : level;
}

double Semitones(const Layer& layer, double time, double length) {
    const double swept = layer.sweepTime ? 1 - Fall(time / *layer.sweepTime) : time / length;
    return layer.sweep * swept + layer.vibrato * std::sin(TAU * layer.vibratoRate * time);
}

}  // namespace

Samples RenderNote(const Layer& layer, const Note& note, uint32_t noiseSeed) {
    const double held = note.length * layer.step;
    const double length = layer.sustain > 0 ? held + layer.release : layer.attack + layer.decay;
    const double spread = std::exp2(layer.detune / 1200);
    Oscillator sharp(layer.shape, noiseSeed);
    Oscillator flat(layer.shape, ~noiseSeed);
    Oscillator modulator(Shape::Sine, 0);
    Filter lowpass(layer.resonance);
    Filter highpass(layer.resonance);

    Samples samples;
    while (samples.size() < ToFrames(length)) {
        const double time = static_cast<double>(samples.size()) / SAMPLE_RATE;
        const double level = Envelope(layer, time, held);
        const double nextLevel = Envelope(layer, time + static_cast<double>(BLOCK) / SAMPLE_RATE, held);
        const double advance =
            std::min(0.45, note.frequency * std::exp2(Semitones(layer, time, length) / 12) / SAMPLE_RATE);
        if (layer.lowpass) lowpass.Tune(*layer.lowpass, time / length);
        if (layer.highpass) highpass.Tune(*layer.highpass, time / length);

        for (size_t i = 0; i < BLOCK; ++i) {
            const double gain = level + (nextLevel - level) * static_cast<double>(i) / BLOCK;
            // The overtones follow the envelope, so a bell is bright when struck and pure as it fades.
            const double bend =
                layer.bell > 0 ? layer.bell * gain * modulator.Next(advance * layer.bellRatio, 0) / TAU : 0;
            double value = sharp.Next(advance * spread, bend);
            if (layer.detune > 0) value = 0.6 * value + 0.4 * flat.Next(advance / spread, bend);
            if (layer.lowpass) value = lowpass.Next(value).low;
            if (layer.highpass) value = highpass.Next(value).high;
            samples.push_back(static_cast<float>(value * gain));
        }
    }
    return samples;
}

}  // namespace Synthesise
