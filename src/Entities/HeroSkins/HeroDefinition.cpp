/*
 * Describes a hero and links it to its saved state. The unlocked and new flags live in save data
 * that HeroSkinsManager owns, while attributes, visuals and modifiers are built from the
 * definition's own fields. Modifiers take their level from the player's profile.
 */
#include "Entities/HeroSkins/HeroDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/HeroSkins/HeroRewards.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Entities/HeroSkins/HeroSkinsSaveData.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Modifiers/GlobalAttributes.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

namespace Entities {

REFLECT(HeroDefinition, SavedDefinition) {
    FIELD(_Visual);
    FIELD(_DamageType);
    FIELD(_AttributeSet).Json("Attrs");
    FIELD(_LevelableModifierTemplates);
    FIELD(_DefaultOffer);
}

REFLECT(HeroDefinitionsTranslator, ADefinitionsTranslator) {}

HeroSaveData* HeroDefinition::SaveData() const {
    if (_saveData) return _saveData.Get();
    const auto heroes = AGame::TryGetService<HeroSkinsManager>();
    // A missing manager is not cached, so a later call tries again. Until then both flags read as
    // false and the setters do nothing.
    if (!heroes) return nullptr;
    _saveData = &heroes->GetOrCreateHeroData(*this);
    return _saveData.Get();
}

void HeroDefinition::PlayModeEnded() {
    // The cached pointer belongs to the run that is ending; cleared, it is fetched anew at the
    // next use.
    _saveData = nullptr;
    SavedDefinition::PlayModeEnded();
}

bool HeroDefinition::IsUnlocked() const {
    const HeroSaveData* data = SaveData();
    return data && data->IsUnlocked();
}

void HeroDefinition::SetIsUnlocked(bool unlocked) {
    if (HeroSaveData* data = SaveData()) data->SetIsUnlocked(unlocked);
}

bool HeroDefinition::IsNew() const {
    const HeroSaveData* data = SaveData();
    return data && data->IsNew();
}

void HeroDefinition::SetIsNew(bool isNew) {
    if (HeroSaveData* data = SaveData()) data->SetIsNew(isNew);
}

std::vector<Ref<AttributeDefinition>> HeroDefinition::GetRequiredAttributes() const {
    return {GlobalAttributes::HeroPower()};
}

std::vector<Ref<AttributeDefinition>> HeroDefinition::GetOptionalAttributes() const {
    return AttributeDefinition::AllDefinitions();
}

std::optional<AttributeValue> HeroDefinition::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                   std::optional<int> level) const {
    const IAttributeField* field = _AttributeSet.FindField(&attribute);
    // Lets the caller tell an attribute the hero lacks from one whose value is zero.
    if (!field) return std::nullopt;
    // No level given means level 1.
    return field->GetValue(level.value_or(1));
}

VisualBundles HeroDefinition::GetVisuals() const {
    // The list points into this definition and its damage type, so it must not outlive them. The
    // hero's own visual comes first.
    VisualBundles visuals{&_Visual};
    if (_DamageType) visuals.push_back(&_DamageType->Visual());
    return visuals;
}

int HeroDefinition::GetLevelForModifiers() {
    const auto profile = AGame::Service<ILevelableProfileManager>();
    // Falls back to level 1 when there is no profile service.
    return profile ? profile->Level() : 1;
}

ModifierList HeroDefinition::GetModifiers(Weak<IModifierProvider> provider) const {
    const int level = GetLevelForModifiers();
    ModifierList modifiers;
    for (const Ref<ILevelableModifierTemplate>& modifierTemplate : _LevelableModifierTemplates) {
        if (!modifierTemplate) continue;
        // Each call hands the provider copies of its own. All of a hero's modifiers share one
        // name: a UniqueID of "knight" gives "hero_knight".
        modifiers.push_back(
            modifierTemplate->GetModifier("hero_" + UniqueID(), level, nullptr, nullptr)->GetCopy(provider));
    }
    return modifiers;
}

}  // namespace Entities
