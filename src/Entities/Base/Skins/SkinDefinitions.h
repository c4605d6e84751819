#pragma once

#include <vector>

#include "Entities/ModBehaviours/IModBehaviour.h"
#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Engine {
class LocalizedString;
}

namespace Korrin::inline Modifiers::inline Templates {
class ILevelableModifierTemplate;
class ISimpleModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Korrin::inline Modifiers {
class IModifierProvider;
}  // namespace Korrin::inline Modifiers

namespace Entities {

class BuildingSkinOfferProvider;
class DamageTypeDefinition;

/// A look that a building of the base can wear. Its unique id is its save id, so it never changes once shipped.
class ABaseSkinDefinition : public SavedDefinition {
    REFLECTED(ABaseSkinDefinition);

public:
    const VisualPresetBundle& Visuals() const { return _Visuals; }
    /// The offer that sells it while the player lacks it; null for a skin that is not sold.
    const Ref<BuildingSkinOfferProvider>& DefaultOffer() const { return _DefaultOffer; }

private:
    VisualPresetBundle _Visuals;
    Ref<BuildingSkinOfferProvider> _DefaultOffer;
};

/// Stands in for a saved skin that no longer exists.
class InvalidatedSkinDefinition final : public ABaseSkinDefinition {
    REFLECTED(InvalidatedSkinDefinition);
};

/// Every building skin; saves name skins by id.
class SkinDefinitionTranslator final
    : public ADefinitionsTranslator<ABaseSkinDefinition, SkinDefinitionTranslator, InvalidatedSkinDefinition> {
    REFLECTED(SkinDefinitionTranslator);
};

/// A skin of the great hall: its modifiers and hero power join every battle while it is worn.
class MainBuildingSkinDefinition final : public ABaseSkinDefinition {
    REFLECTED(MainBuildingSkinDefinition);

public:
    const std::vector<Ref<ISimpleModifierTemplate>>& ModifierTemplates() const { return _modifiers; }
    int HeroPower() const { return _HeroPower; }
    const Ref<DamageTypeDefinition>& ElementType() const { return _ElementType; }
    /// The templates' modifiers in list order, then one hero-power modifier; each with the skin's id and no provider.
    ModifierList GetAllModifiers() const;

private:
    std::vector<Ref<ISimpleModifierTemplate>> _modifiers;  ///< Null entries are skipped.
    int _HeroPower = 100;
    Ref<DamageTypeDefinition> _ElementType;  ///< Only its look is used.
};

/// A talent of a wall skin. It has a level of its own, raised for currency.
class ASkinTalentDefinition : public SavedDefinition {
    REFLECTED(ASkinTalentDefinition);

public:
    virtual const VisualPresetBundle& Visuals() const { return _Visuals; }
    /// Fills a description's values for that talent level.
    virtual void PopulateParams(LocalizedString& text, int level) const {}

protected:
    ASkinTalentDefinition() = default;

private:
    VisualPresetBundle _Visuals;
};

/// A talent that gives stat modifiers.
class ITalentWithModifier : public virtual Object {
public:
    /// Each with the talent's id and no constraint or provider.
    virtual ModifierList GetModifiersForLevel(int talentLevel, int buildingLevel) const = 0;
};

/// One modifier, the template at the talent's level.
class ModifierTalentDefinition final : public ASkinTalentDefinition, public ITalentWithModifier {
    REFLECTED(ModifierTalentDefinition);

public:
    ModifierList GetModifiersForLevel(int talentLevel, int buildingLevel) const override;
    void PopulateParams(LocalizedString& text, int level) const override;

private:
    Ref<ILevelableModifierTemplate> _Modifier;
};

/// One modifier: the talent level picks the template, the wall's level is its level.
class BuildingLevelScalingTalentDefinition final : public ASkinTalentDefinition, public ITalentWithModifier {
    REFLECTED(BuildingLevelScalingTalentDefinition);

public:
    ModifierList GetModifiersForLevel(int talentLevel, int buildingLevel) const override;
    void PopulateParams(LocalizedString& text, int level) const override;

private:
    std::vector<Ref<ILevelableModifierTemplate>> _ModifiersPerLevel;  ///< Entry i for talent level i + 1.
};

/// A behaviour that runs in every battle; the talent level picks its template.
class ModBehaviourTalentDefinition final : public ASkinTalentDefinition, public IModBehaviourDefinition {
    REFLECTED(ModBehaviourTalentDefinition);

public:
    /// Null, and an error, when the level has no template.
    Ref<IModBehaviourInstance> GetModBehaviourInstance(int level);
    void PopulateParams(LocalizedString& text, int level) const override;

private:
    std::vector<Ref<IModBehaviourTemplate>> _ModsPerLevel;  ///< Entry i for talent level i + 1.
};

/// Every wall talent; a saved id that no talent bears reads as an empty modifier talent.
class SkinTalentDefinitionTranslator final
    : public ADefinitionsTranslator<ASkinTalentDefinition, SkinTalentDefinitionTranslator, ModifierTalentDefinition> {
    REFLECTED(SkinTalentDefinitionTranslator);
};

/// A talent of a wall skin and the wall level from which it works.
class TalentUnlockEntry {
public:
    REFLECTED_STRUCT(TalentUnlockEntry);

    const Ref<ASkinTalentDefinition>& TalentDefinition() const { return _TalentDefinition; }
    int UnlockAtLevel() const { return _UnlockAtLevel; }

private:
    Ref<ASkinTalentDefinition> _TalentDefinition;
    int _UnlockAtLevel = 1;
};

/// A skin of the wall: the base's maximum health by the wall's level, and talents that the wall's levels unlock.
class WallSkinDefinition final : public ABaseSkinDefinition {
    REFLECTED(WallSkinDefinition);

public:
    const Ref<DamageTypeDefinition>& ElementType() const { return _ElementType; }
    const Ref<ILevelableModifierTemplate>& MaxHealthModifier() const { return _MaxHealthModifier; }
    const std::vector<TalentUnlockEntry>& Talents() const { return _Talents; }

private:
    Ref<DamageTypeDefinition> _ElementType;  ///< Only its look is used.
    Ref<ILevelableModifierTemplate> _MaxHealthModifier;
    std::vector<TalentUnlockEntry> _Talents;  ///< In display order.
};

}  // namespace Entities
