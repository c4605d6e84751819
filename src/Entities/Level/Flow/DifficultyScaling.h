#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Korrin::inline Modifiers::inline Templates {
class ILevelableModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Entities {

using LevelableModifierTemplates = std::vector<Ref<ILevelableModifierTemplate>>;

/// A level's difficulty, as modifiers on its enemies.
class ALevelDifficultyScaling : public virtual IModifierProvider {
public:
    ModifierList GetCurrentModifiers() override = 0;
    virtual void SetWave(int waveIndex) = 0;
};

/// The difficulty of a stage, the same for the whole run.
class WorldLevelDifficultyScaling final : public ALevelDifficultyScaling {
public:
    /// Keeps copies, which name it as their provider and so end with it.
    explicit WorldLevelDifficultyScaling(const ModifierList& modifiers);

    ModifierList GetCurrentModifiers() override { return _modifiers; }
    void SetWave(int) override {}

private:
    ModifierList _modifiers;
};

/// The same modifiers for the whole run.
class StaticLevelDifficultyScaling final : public ALevelDifficultyScaling {
public:
    /// Keeps copies, which name it as their provider and so end with it.
    explicit StaticLevelDifficultyScaling(const ModifierList& modifiers);

    ModifierList GetCurrentModifiers() override { return _modifiers; }
    void SetWave(int) override {}

private:
    ModifierList _modifiers;
};

/// Modifiers whose level is the wave's index.
class PerWaveLevelDifficultyScaling final : public ALevelDifficultyScaling {
    REFLECTED(PerWaveLevelDifficultyScaling);

public:
    ModifierList GetCurrentModifiers() override;
    void SetWave(int waveIndex) override;

private:
    LevelableModifierTemplates _ModifiersPerWave;
    int _waveIndex = 0;
};

/// Several scalings as one provider.
class CompoundLevelDifficultyScaling final : public ALevelDifficultyScaling {
public:
    explicit CompoundLevelDifficultyScaling(std::vector<Ref<ALevelDifficultyScaling>> scalings);

    ModifierList GetCurrentModifiers() override;
    void SetWave(int waveIndex) override;

private:
    std::vector<Ref<ALevelDifficultyScaling>> _scalings;
};

/// Modifiers whose level is the stage's index.
class WorldLevelDifficultyScalingPreset final : public EnhancedDataAsset {
    REFLECTED(WorldLevelDifficultyScalingPreset);

public:
    Ref<WorldLevelDifficultyScaling> GetModifiersForStageIndex(int index) const;

private:
    LevelableModifierTemplates _Modifiers;
};

/// Modifiers whose level is the player's item power.
class ItemPowerBasedDifficultyConfig final : public EnhancedDataAsset {
    REFLECTED(ItemPowerBasedDifficultyConfig);

public:
    Ref<StaticLevelDifficultyScaling> GetModifiersForItemPower(int itemPower) const;

private:
    LevelableModifierTemplates _ItemPowerBasedModifiers;
};

}  // namespace Entities
