/*
 * Turns levelable modifier templates into modifiers on enemies, at a level taken from the stage,
 * the item power or the wave. The two assets build a scaling that keeps a fixed list, the per-wave
 * scaling builds its list anew whenever it is asked, and the compound one gathers the lists of its
 * parts. A change of wave goes in through SetWave and comes out as ModifiersUpdatedSignal, after
 * which GetCurrentModifiers gives the new list.
 */
#include "Entities/Level/Flow/DifficultyScaling.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

namespace Entities {

REFLECT(PerWaveLevelDifficultyScaling, Object) {
    FIELD(_ModifiersPerWave);
}

REFLECT(WorldLevelDifficultyScalingPreset, EnhancedDataAsset) {
    FIELD(_Modifiers).Json("Modifiers");
}

REFLECT(ItemPowerBasedDifficultyConfig, EnhancedDataAsset) {
    FIELD(_ItemPowerBasedModifiers);
}

namespace {

// The provider may stay null where the scaling that will own the modifiers does not exist yet; its
// constructor then makes copies that name it.
ModifierList EnemyModifiers(const LevelableModifierTemplates& templates, const char* sourceID, int level,
                            Weak<IModifierProvider> provider = nullptr) {
    ModifierList modifiers;
    for (const Ref<ILevelableModifierTemplate>& modifier : templates) {
        modifiers.push_back(modifier->GetModifier(sourceID, level, New<EnemyModifierApplyConstraint>(), provider));
    }
    return modifiers;
}

ModifierList CopiesFor(const ModifierList& modifiers, IModifierProvider& provider) {
    ModifierList copies;
    for (const Ref<IModifier<>>& modifier : modifiers) copies.push_back(modifier->GetCopy(&provider));
    return copies;
}

}  // namespace

WorldLevelDifficultyScaling::WorldLevelDifficultyScaling(const ModifierList& modifiers)
    : _modifiers(CopiesFor(modifiers, *this)) {}

StaticLevelDifficultyScaling::StaticLevelDifficultyScaling(const ModifierList& modifiers)
    : _modifiers(CopiesFor(modifiers, *this)) {}

ModifierList PerWaveLevelDifficultyScaling::GetCurrentModifiers() {
    // After SetWave(3) each template is asked for level 3; before the first SetWave the level is
    // 0.
    return EnemyModifiers(_ModifiersPerWave, "WaveDifficulty", _waveIndex, this);
}

void PerWaveLevelDifficultyScaling::SetWave(int waveIndex) {
    // The index is stored before the signal, so that a listener which asks for the modifiers at
    // once gets those of the new wave.
    _waveIndex = waveIndex;
    ModifiersUpdatedSignal.Dispatch(*this);
}

CompoundLevelDifficultyScaling::CompoundLevelDifficultyScaling(std::vector<Ref<ALevelDifficultyScaling>> scalings)
    : _scalings(std::move(scalings)) {}

ModifierList CompoundLevelDifficultyScaling::GetCurrentModifiers() {
    ModifierList modifiers;
    for (const Ref<ALevelDifficultyScaling>& scaling : _scalings) {
        for (const Ref<IModifier<>>& modifier : scaling->GetCurrentModifiers()) {
            // The copy names the compound as its provider in place of the part it came from.
            modifiers.push_back(modifier->GetCopy(this));
        }
    }
    return modifiers;
}

void CompoundLevelDifficultyScaling::SetWave(int waveIndex) {
    // All parts move to the new wave before the compound signals, or a listener could read a mix
    // of two waves.
    for (const Ref<ALevelDifficultyScaling>& scaling : _scalings) scaling->SetWave(waveIndex);
    // The modifier service listens to the compound alone, not to its parts.
    ModifiersUpdatedSignal.Dispatch(*this);
}

Ref<WorldLevelDifficultyScaling> WorldLevelDifficultyScalingPreset::GetModifiersForStageIndex(int index) const {
    return New<WorldLevelDifficultyScaling>(EnemyModifiers(_Modifiers, "StageDifficulty", index));
}

Ref<StaticLevelDifficultyScaling> ItemPowerBasedDifficultyConfig::GetModifiersForItemPower(int itemPower) const {
    return New<StaticLevelDifficultyScaling>(
        EnemyModifiers(_ItemPowerBasedModifiers, "PlayerItemPowerBasedDifficulty", itemPower));
}

}  // namespace Entities
