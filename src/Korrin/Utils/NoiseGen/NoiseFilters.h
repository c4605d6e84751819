#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Utils/NoiseGen/Noise.h"

namespace Korrin::inline NoiseGen {

/// How layers of noise are summed.
class ABaseNoiseSettings : public Asset {
    REFLECTED(ABaseNoiseSettings);

public:
    int Seed = 1234;
    float Strength = 1;
    int NumLayers = 1;         ///< 1..8.
    float BaseRoughness = 1;   ///< The frequency of the first layer.
    float Roughness = 2;       ///< Multiplies the frequency from layer to layer.
    float Persistence = 0.5f;  ///< Multiplies the amplitude; 0..1.
    Vector3 Center;
    float MinValue = 0;  ///< Taken off the sum, which stops at 0.
};

/// Rolling hills.
class SimpleNoiseSettings final : public ABaseNoiseSettings {
    REFLECTED(SimpleNoiseSettings);
};

/// Sharp ridges.
class RigidNoiseSettings final : public ABaseNoiseSettings {
    REFLECTED(RigidNoiseSettings);

public:
    float WeightMultiplier = 0.8f;
};

/// Layered noise. It follows changes of its settings, but for the seed.
class INoiseFilter : public virtual Object {
public:
    virtual float Evaluate(Vector3 point) const = 0;
    virtual float MaxPossibleValue() const = 0;
};

/// The filter of SimpleNoiseSettings.
class SimpleNoiseFilter final : public INoiseFilter {
public:
    explicit SimpleNoiseFilter(SimpleNoiseSettings& settings, std::optional<int> seed = {})
        : _settings(&settings), _noise(seed.value_or(settings.Seed)) {}

    float Evaluate(Vector3 point) const override;
    float MaxPossibleValue() const override;

private:
    Ref<SimpleNoiseSettings> _settings;
    Noise _noise;
};

/// The filter of RigidNoiseSettings.
class RigidNoiseFilter final : public INoiseFilter {
public:
    explicit RigidNoiseFilter(RigidNoiseSettings& settings, std::optional<int> seed = {})
        : _settings(&settings), _noise(seed.value_or(settings.Seed)) {}

    float Evaluate(Vector3 point) const override;
    float MaxPossibleValue() const override;

private:
    Ref<RigidNoiseSettings> _settings;
    Noise _noise;
};

/// Picks the filter that suits some settings.
namespace NoiseFilterFactory {

/// Null for missing settings, and for those of another kind.
Ref<INoiseFilter> CreateNoiseFilter(ABaseNoiseSettings* settings, std::optional<int> seed = {});

}  // namespace NoiseFilterFactory

/// One entry in a terrain's list of noises.
struct NoiseLayer {
    REFLECTED_STRUCT(NoiseLayer);

    Ref<INoiseFilter> GetNoiseFilter(std::optional<int> seed = {}) const {
        return NoiseFilterFactory::CreateNoiseFilter(NoiseSettings.Get(), seed);
    }

    bool Enabled = true;
    bool UseFirstLayerAsMask = false;
    Ref<ABaseNoiseSettings> NoiseSettings;
};

}  // namespace Korrin::inline NoiseGen
