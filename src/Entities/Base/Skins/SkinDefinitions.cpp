/*
 * Maps skin and talent assets to their fields and turns them into modifiers and battle behaviours.
 * A great-hall skin gives its whole list at once, while a wall talent is asked for one level.
 * Talent levels count from 1 and the per-level lists from 0, so a lookup subtracts one and checks
 * the range before it reads.
 */
#include "Entities/Base/Skins/SkinDefinitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/Skins/BuildingSkinRewards.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Modifiers/ModifierKinds.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

namespace Entities {

REFLECT(ABaseSkinDefinition, SavedDefinition) {
    FIELD(_Visuals);
    FIELD(_DefaultOffer);
}

REFLECT(InvalidatedSkinDefinition, ABaseSkinDefinition) {}

REFLECT(SkinDefinitionTranslator, ADefinitionsTranslator) {}

REFLECT(MainBuildingSkinDefinition, ABaseSkinDefinition) {
    // Content writes it "Modifiers"; assets of the older tools, "_modifiers" as it stands.
    FIELD(_modifiers).Alias("_Modifiers").Alias("_modifiers");
    FIELD(_HeroPower).Min(0);
    FIELD(_ElementType);
}

REFLECT(ASkinTalentDefinition, SavedDefinition) {
    FIELD(_Visuals);
}

REFLECT(ModifierTalentDefinition, ASkinTalentDefinition) {
    FIELD(_Modifier);
}

REFLECT(BuildingLevelScalingTalentDefinition, ASkinTalentDefinition) {
    FIELD(_ModifiersPerLevel);
}

REFLECT(ModBehaviourTalentDefinition, ASkinTalentDefinition) {
    FIELD(_ModsPerLevel);
}

REFLECT(SkinTalentDefinitionTranslator, ADefinitionsTranslator) {}

REFLECT_STRUCT(TalentUnlockEntry) {
    FIELD(_TalentDefinition).Required();
    FIELD(_UnlockAtLevel).Min(0).Alias("_UnlockAtStage");
}

REFLECT(WallSkinDefinition, ABaseSkinDefinition) {
    FIELD(_ElementType);
    FIELD(_MaxHealthModifier);
    FIELD(_Talents);
}

ModifierList MainBuildingSkinDefinition::GetAllModifiers() const {
    ModifierList modifiers;
    for (const Ref<ISimpleModifierTemplate>& modifierTemplate : _modifiers) {
        if (!modifierTemplate) continue;
        // A template may yield nothing; dropping that result keeps nulls out of the list, whose
        // entries MainBuildingSkinModule copies without a check.
        if (Ref<IModifier<>> modifier = modifierTemplate->GetModifier(UniqueID(), nullptr, nullptr))
            modifiers.push_back(std::move(modifier));
    }
    // Added even when there are no templates: with the default power of 100 the list then holds a
    // single flat modifier of 100.
    const auto heroPower = New<HeroPowerModifier>();
    heroPower->Initialize(UniqueID(), nullptr, nullptr);
    heroPower->SetValue(static_cast<float>(_HeroPower));
    heroPower->SetType(ValueScalingType::Flat);
    modifiers.push_back(heroPower);
    return modifiers;
}

ModifierList ModifierTalentDefinition::GetModifiersForLevel(int talentLevel, int) const {
    if (!_Modifier) return {};
    // The talent level is the modifier's level here; the wall's level has no effect.
    return {_Modifier->GetModifier(UniqueID(), talentLevel, nullptr, nullptr)};
}

void ModifierTalentDefinition::PopulateParams(LocalizedString& text, int level) const {
    if (_Modifier) _Modifier->PopulateParams(text, level);
}

ModifierList BuildingLevelScalingTalentDefinition::GetModifiersForLevel(int talentLevel, int buildingLevel) const {
    const int index = talentLevel - 1;
    // With three entries, levels 1 to 3 read indices 0 to 2. Level 0 gives -1 and level 4 gives 3,
    // and both end in the error, as a null entry does.
    if (index < 0 || index >= static_cast<int>(_ModifiersPerLevel.size()) || !_ModifiersPerLevel[index]) {
        Debug::LogError(
            fmt::format("Modifier for talent level {0} is not set for talent {1}", talentLevel, UniqueID()));
        return {};
    }
    // Talent level 2 at wall level 7 takes the second template at level 7.
    return {_ModifiersPerLevel[index]->GetModifier(UniqueID(), buildingLevel, nullptr, nullptr)};
}

void BuildingLevelScalingTalentDefinition::PopulateParams(LocalizedString& text, int level) const {
    const int index = level - 1;
    // No wall level is passed in, so the text shows the chosen template at level 1.
    if (index >= 0 && index < static_cast<int>(_ModifiersPerLevel.size()) && _ModifiersPerLevel[index])
        _ModifiersPerLevel[index]->PopulateParams(text, 1);
}

Ref<IModBehaviourInstance> ModBehaviourTalentDefinition::GetModBehaviourInstance(int level) {
    const int index = level - 1;
    if (index < 0 || index >= static_cast<int>(_ModsPerLevel.size()) || !_ModsPerLevel[index]) {
        Debug::LogError(fmt::format("ModBehaviour for level {0} is not set for talent {1}", level, UniqueID()));
        return nullptr;
    }
    // The instance is not told the level, which matters only in the choice of template.
    return _ModsPerLevel[index]->GenerateInstance(*this);
}

void ModBehaviourTalentDefinition::PopulateParams(LocalizedString& text, int level) const {
    const int index = level - 1;
    if (index >= 0 && index < static_cast<int>(_ModsPerLevel.size()) && _ModsPerLevel[index])
        _ModsPerLevel[index]->PopulateParams(text, level);
}

}  // namespace Entities
