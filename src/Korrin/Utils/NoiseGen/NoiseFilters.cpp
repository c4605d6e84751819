/*
 * Turns noise into terrain heights by summing layers of rising or falling frequency and amplitude,
 * as the settings direct. Both filters share one summing loop and differ in how they shape a
 * sample; the ridged one also carries a weight between layers. Each maximum runs through the same
 * loop with the best possible sample in place of the noise, so a change to the loop affects
 * heights and maxima alike.
 */
#include "Korrin/Utils/NoiseGen/NoiseFilters.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline NoiseGen {

REFLECT(ABaseNoiseSettings, Asset) {
    FIELD(Seed);
    FIELD(Strength);
    FIELD(NumLayers).Min(1).Max(8);
    FIELD(BaseRoughness);
    FIELD(Roughness);
    FIELD(Persistence).Min(0).Max(1);
    FIELD(Center);
    FIELD(MinValue);
}

REFLECT(SimpleNoiseSettings, ABaseNoiseSettings) {
    type.With(AssetMenu("Korrin/Terrain/Noise Settings/Simple"));
}

REFLECT(RigidNoiseSettings, ABaseNoiseSettings) {
    type.With(AssetMenu("Korrin/Terrain/Noise Settings/Rigid"));
    FIELD(WeightMultiplier);
}

REFLECT_STRUCT(NoiseLayer) {
    FIELD(Enabled);
    FIELD(UseFirstLayerAsMask);
    FIELD(NoiseSettings);
}

namespace {

/// `height` takes the place at which a layer samples the noise.
float SumLayers(const ABaseNoiseSettings& settings, Vector3 point, auto height) {
    float sum = 0;
    float frequency = settings.BaseRoughness;
    float amplitude = 1;
    for (int layer = 0; layer < settings.NumLayers; ++layer) {
        // The centre is added after scaling, so it shifts each layer by the same amount in noise
        // space. With the default roughness and persistence, three layers have frequencies 1, 2
        // and 4 and amplitudes 1, 0.5 and 0.25.
        sum += height(point * frequency + settings.Center) * amplitude;
        frequency *= settings.Roughness;
        amplitude *= settings.Persistence;
    }
    return settings.Strength * std::max(0.0f, sum - settings.MinValue);
}

/// Each layer counts only as far as the one before it reached up.
float SumRidges(const RigidNoiseSettings& settings, Vector3 point, auto noise) {
    float weight = 1;
    // The weight outlives each call, so layers must be sampled in order, once each. A noise of 0.5
    // gives the first layer a height of 0.25, and a multiplier of 0.8 then leaves the next a
    // weight of 0.2.
    return SumLayers(settings, point, [&](Vector3 place) {
        const float ridge = 1 - std::abs(noise(place));
        const float height = ridge * ridge * weight;
        weight = Math::Clamp01(height * settings.WeightMultiplier);
        return height;
    });
}

}  // namespace

float SimpleNoiseFilter::Evaluate(Vector3 point) const {
    return SumLayers(*_settings, point, [this](Vector3 place) { return (_noise.Evaluate(place) + 1) * 0.5f; });
}

float SimpleNoiseFilter::MaxPossibleValue() const {
    return SumLayers(*_settings, {}, [](Vector3) { return 1.0f; });
}

float RigidNoiseFilter::Evaluate(Vector3 point) const {
    return SumRidges(*_settings, point, [this](Vector3 place) { return _noise.Evaluate(place); });
}

float RigidNoiseFilter::MaxPossibleValue() const {
    // Zero noise is the crest of a ridge, where the height equals the full weight.
    return SumRidges(*_settings, {}, [](Vector3) { return 0.0f; });
}

Ref<INoiseFilter> NoiseFilterFactory::CreateNoiseFilter(ABaseNoiseSettings* settings, std::optional<int> seed) {
    if (auto* simple = Cast<SimpleNoiseSettings>(settings)) return New<SimpleNoiseFilter>(*simple, seed);
    if (auto* rigid = Cast<RigidNoiseSettings>(settings)) return New<RigidNoiseFilter>(*rigid, seed);
    return nullptr;
}

}  // namespace Korrin::inline NoiseGen
