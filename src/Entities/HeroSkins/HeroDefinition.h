#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/Attributes/AttributeSet.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Modifiers::inline Templates {
class ILevelableModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Korrin::inline Modifiers {
class IModifierProvider;
}  // namespace Korrin::inline Modifiers

namespace Entities {

class DamageTypeDefinition;
class HeroSaveData;
class HeroSkinOfferProvider;

/// One of the heroes that the player can own and fight with. The current one reaches the battle through the
/// equipment, which adds the hero's attributes to its own and yields the hero's modifiers.
class HeroDefinition final : public SavedDefinition, public IAttributeSetHolder {
    REFLECTED(HeroDefinition);

public:
    /// Null until the hero service is up. Once found it is kept until play ends, so that a reboot looks it up again.
    HeroSaveData* SaveData() const;
    bool IsUnlocked() const;
    void SetIsUnlocked(bool unlocked);
    bool IsNew() const;
    void SetIsNew(bool isNew);

    const Korrin::AttributeSet& Attributes() const { return _AttributeSet; }
    const IAttributeSet& GetAttributeSet() const override { return _AttributeSet; }
    /// Without a level, level 1.
    std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                       std::optional<int> level = {}) const override;
    /// What authors must give a hero's set, and what they may: hero power, and every attribute.
    std::vector<Ref<AttributeDefinition>> GetRequiredAttributes() const;
    std::vector<Ref<AttributeDefinition>> GetOptionalAttributes() const;
    const std::vector<Ref<ILevelableModifierTemplate>>& LevelableModifierTemplates() const {
        return _LevelableModifierTemplates;
    }
    /// The offer that sells this hero; null for one that no offer sells.
    const Weak<HeroSkinOfferProvider>& DefaultOffer() const { return _DefaultOffer; }

    /// Its own look, then its damage type's.
    VisualBundles GetVisuals() const;
    /// One per template, each with the id "hero_" + the hero's id, levelled by the player's profile level.
    ModifierList GetModifiers(Weak<IModifierProvider> provider) const;
    static int GetLevelForModifiers();

protected:
    void PlayModeEnded() override;

private:
    VisualPresetBundle _Visual;
    Ref<DamageTypeDefinition> _DamageType;  ///< Only its look is used.
    Korrin::AttributeSet _AttributeSet;
    std::vector<Ref<ILevelableModifierTemplate>> _LevelableModifierTemplates;  ///< Null entries are skipped.
    /// Weak, since the offer names the hero that it sells: the asset store keeps both.
    Weak<HeroSkinOfferProvider> _DefaultOffer;

    /// Weak: a save that is read again replaces its records, and a replaced one is looked up anew.
    mutable Weak<HeroSaveData> _saveData;
};

/// All heroes, in the order the hero screens show them.
class HeroDefinitionsTranslator final : public ADefinitionsTranslator<HeroDefinition, HeroDefinitionsTranslator> {
    REFLECTED(HeroDefinitionsTranslator);
};

}  // namespace Entities
