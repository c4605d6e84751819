/*
 * Joins a talent's authored data with the player's saved level. The level lives in the save data
 * given to Initialize, and the roll weight, modifiers and formatted values are worked out from it
 * on each call. Before Initialize the level reads as 0, but setting or clearing it needs the save
 * data.
 */
#include "Entities/Talents/TalentDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/SceneObject.h"
#include "Entities/Talents/TalentsSaveData.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

namespace Entities {

REFLECT(TalentDefinition, AAnalyticsDefinition) {
    FIELD(_RollWeight);
    FIELD(_MaxLevel);
    FIELD(_Rarity);
    FIELD(_Visual);
    FIELD(_Modifier);
}

REFLECT(TalentDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT_STRUCT(TalentRarityVisualData) {
    FIELD(_Rarity);
    FIELD(_UnlockParticles);
    FIELD(_Visual);
}

REFLECT(TalentRarityVisualConfig, Asset) {
    FIELD(_Data);
}

/// Just under three, so that rounding leaves no weight at three levels ahead.
static constexpr float LEAD_WITHOUT_WEIGHT = 2.99f;

// Keeps a pointer, so the save data must outlive its use here.
void TalentDefinition::Initialize(TalentSaveData& saveData) {
    _data = &saveData;
}

int TalentDefinition::CurrentLevel() const {
    return _data ? _data->Level() : 0;
}

void TalentDefinition::SetCurrentLevel(int level) {
    _data->SetLevel(level);
    TalentLevelChangedSignal.Dispatch();
}

void TalentDefinition::ClearData() {
    _data->Clear();
}

// With a weight of 100, a talent level with the minimum keeps 100, one level ahead gives about
// 66.6, two about 33.1, and three falls below zero and is clamped to 0.
float TalentDefinition::CalculateRollWeight(int minTalentLevel) const {
    const auto lead = static_cast<float>(CurrentLevel() - minTalentLevel);
    return std::max(_RollWeight - _RollWeight * lead / LEAD_WITHOUT_WEIGHT, 0.0f);
}

ModifierList TalentDefinition::GetCurrentModifiers() const {
    if (!_Modifier) return {};
    return {_Modifier->GetModifier(UniqueID(), CurrentLevel(), nullptr, nullptr)};
}

std::vector<std::string> TalentDefinition::GetModifiersFormated() const {
    if (!_Modifier) return {};
    return {_Modifier->GetFormatedValue(CurrentLevel())};
}

}  // namespace Entities
