#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Synthesise {

/// The raw tone of a layer.
enum class Shape { Sine, Triangle, Square, Saw, Noise };

/// One note of a layer's sequence, placed in steps.
struct Note {
    double frequency = 440;
    int step = 0;
    int length = 1;
};

/// A filter's cut-off in hertz, moving from the start of each note to its end.
struct Cutoff {
    double from = 0;
    double to = 0;
};

/// One instrument and what it plays. Times are in seconds; docs/sound.md explains each setting.
struct Layer {
    Shape shape = Shape::Sine;
    double volume = 1;
    double pan = 0;

    std::vector<Note> notes = {Note{}};
    int steps = 1;  ///< The length of the sequence, rests included.
    double step = 0.1;
    double start = 0;
    int repeat = 1;

    double attack = 0.003;
    double decay = 0.2;
    double sustain = 0;
    double release = 0.05;

    double sweep = 0;  ///< Semitones.
    std::optional<double> sweepTime;
    double detune = 0;   ///< Cents.
    double vibrato = 0;  ///< Semitones.
    double vibratoRate = 6;
    double bell = 0;
    double bellRatio = 2;

    std::optional<Cutoff> lowpass;
    std::optional<Cutoff> highpass;
    double resonance = 0.7;

    double echo = 0;
    double echoTime = 0.15;
    double room = 0;
};

/// A sound, as its `.sound` file describes it.
struct Recipe {
    double peak = 0.5;           ///< The loudest sample, as a share of full scale.
    std::optional<double> loop;  ///< Seconds.
    std::vector<Layer> layers;

    /// Throws `RecipeError`.
    static Recipe Parse(std::string_view yaml);
};

/// A mistake in a recipe.
struct RecipeError : std::runtime_error {
    RecipeError(size_t line, const std::string& what) : std::runtime_error(what), line(line) {}
    size_t line;
};

}  // namespace Synthesise
