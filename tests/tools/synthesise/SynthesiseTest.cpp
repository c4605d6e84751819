/*
 * Renders small YAML recipes and measures the resulting samples instead of comparing them with
 * stored sound. Make parses and renders a recipe, and Strength then tells how loud one frequency
 * is in a short window, so a test can check which notes sound, when, and at what level. The
 * remaining tests check the peak, the exact length of a loop and the errors for faulty recipes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Engine/Math/Math.h"
#include "synthesise/Render.h"

namespace Synthesise {
namespace {

Engine::Wave Make(std::string_view yaml) {
    return Render(Recipe::Parse(yaml));
}

/// The strength of one frequency in the left channel, over a twentieth of a second.
double Strength(const Engine::Wave& wave, double hertz, double from) {
    // At 44100 frames a second the window has 2205 frames, which hold exactly 22 cycles of 440 Hz.
    const int frames = wave.sampleRate / 20;
    const int first = Engine::Math::TruncateToInt(from * wave.sampleRate);
    double real = 0;
    double imaginary = 0;
    for (int frame = first; frame < first + frames; ++frame) {
        const double angle = 2 * std::numbers::pi * hertz * frame / wave.sampleRate;
        // Samples alternate between left and right, so the even indices are the left channel.
        real += wave.samples.at(2 * frame) * std::cos(angle);
        imaginary += wave.samples.at(2 * frame) * std::sin(angle);
    }
    // Combining the cosine and sine sums makes the phase irrelevant. The scaling yields the
    // amplitude as a share of full scale: a sine that peaks at half of INT16_MAX gives 0.5.
    return 2 * std::hypot(real, imaginary) / frames / INT16_MAX;
}

TEST(Synthesise, PlaysNotesRestsTiesAndChordsOnTheBeat) {
    // At tempo 120 a beat lasts 0.5 seconds and a step of half a beat 0.25, so the four steps fill
    // one second. The chord starts at 0.5 and its tie carries it to the end, where 0.9 measures
    // it.
    const auto wave = Make("tempo: 120\nlayers: [{notes: 'A4 . | C#6+Bb5 -', step: 0.5, sustain: 1, release: 0.001}]");

    EXPECT_NEAR(wave.Seconds(), 1, 0.005);
    EXPECT_NEAR(Strength(wave, 440, 0.1), 0.25, 0.02);
    EXPECT_EQ(Strength(wave, 440, 0.3), 0);
    EXPECT_NEAR(Strength(wave, 1108.7, 0.9), 0.25, 0.02);
    EXPECT_NEAR(Strength(wave, 932.3, 0.9), 0.25, 0.02);
}

TEST(Synthesise, SweepsFiltersAndEchoes) {
    // A sweep of 12 semitones is one octave, so 440 Hz has become 880 by the time of the
    // measurement.
    const auto swept = Make("layers: [{notes: 440, sweep: 12, sweepTime: 0.1, step: 0.3, sustain: 1}]");
    EXPECT_NEAR(Strength(swept, 880, 0.2), 0.5, 0.02);

    const auto low = Make("layers: [{notes: 200+4000, step: 0.2, sustain: 1, lowpass: 400}]");
    const auto high = Make("layers: [{notes: 200+4000, step: 0.2, sustain: 1, highpass: 2000}]");
    EXPECT_GT(Strength(low, 200, 0.1), 50 * Strength(low, 4000, 0.1));
    EXPECT_GT(Strength(high, 4000, 0.1), 50 * Strength(high, 200, 0.1));

    const auto echoed = Make("layers: [{notes: 440, decay: 0.05, echo: 0.5, echoTime: 0.2}]");
    // The echo comes 0.2 seconds after the note, so both windows see the same part of the decay
    // and their ratio is the echo's level.
    EXPECT_NEAR(Strength(echoed, 440, 0.2) / Strength(echoed, 440, 0), 0.5, 0.01);
}

TEST(Synthesise, ReachesItsPeakWithoutClippingOrClicks) {
    const char* recipe = "peak: 0.9\nlayers: [{wave: noise, volume: 10}, {wave: square, volume: 10, room: 1}]";
    const auto wave = Make(recipe);

    // The projection finds the sample of largest magnitude but max returns it with its sign, hence
    // the outer abs.
    EXPECT_NEAR(std::abs(std::ranges::max(wave.samples, {}, [](int s) { return std::abs(s); })), 0.9 * INT16_MAX, 1);
    EXPECT_EQ(wave.samples.front(), 0);
    EXPECT_LT(std::abs(wave.samples.back()), 100);
    EXPECT_EQ(wave.samples, Make(recipe).samples);
}

TEST(Synthesise, ALoopHasItsExactLengthAndItsTailAtTheStart) {
    // The note lasts from 0.4 to 0.6 seconds, so its last 0.1 wraps round to the start, where the
    // window from 0.02 to 0.07 finds it. Half a second of two channels makes 44100 samples.
    const auto wave = Make("loop: 0.5\nlayers: [{notes: 440, start: 0.4, step: 0.2, sustain: 1}]");
    EXPECT_EQ(wave.samples.size(), 44100u);
    EXPECT_NEAR(Strength(wave, 440, 0.02), 0.5, 0.02);
}

TEST(Synthesise, ReportsAMistakeWithItsLine) {
    for (const auto& [layer, message] :
         std::vector<std::pair<std::string, std::string>>{{"{dekay: 1}", "a layer has no setting 'dekay'"},
                                                          {"{wave: flute}", "there is no wave 'flute'"},
                                                          {"{notes: C4 H4}", "'H4' is not a note"},
                                                          {"{echo: 1}", "'1' is not a number from 0 to 0.8"},
                                                          {"{lowpass: [1, 2, 3]}", "expected a cut-off, or [from, to]"},
                                                          {"{step: 100, repeat: 100}", "the layer is too long"},
                                                          {"{notes: ]", "did not find expected node content"}}) {
        try {
            Make("layers:\n  - " + layer);
            // Reached only when the faulty recipe was accepted.
            ADD_FAILURE() << layer;
        } catch (const RecipeError& error) {
            EXPECT_EQ(error.what(), message);
            // "layers:" is the first line, so the faulty layer is on the second.
            EXPECT_EQ(error.line, 2u);
        }
    }
    EXPECT_THROW(Make("layers: [{volume: 0}]"), RecipeError);
}

}  // namespace
}  // namespace Synthesise
