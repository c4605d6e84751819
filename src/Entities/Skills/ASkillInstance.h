#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Modifiers/IModifierProvider.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Modifiers::inline Templates {
class ILevelableModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Entities {

class ASkillDefinition;
class ASkillInstance;
class RarityDefinition;

using ModifierTemplateList = std::vector<Ref<ILevelableModifierTemplate>>;
using SkillList = std::vector<Ref<ASkillInstance>>;

/// The kind of card that shows a skill.
enum class SkillVariant { Default, New, Upgrade, Action, NewForAd, UpgradeForAd, ActionForAd };

/// A skill as it is offered, and as a run has it. The kinds are in SkillInstances.h.
class ASkillInstance : public APersistentSaveNode {
    REFLECTED(ASkillInstance);

public:
    const Ref<ASkillDefinition>& Definition() const { return _Definition; }
    int InstanceID() const { return _instanceID; }
    /// One that was made without a rarity takes the lowest.
    const Ref<RarityDefinition>& Rarity() const;
    /// The level of its modifiers and of its price.
    int RarityNumber() const;
    CurrencyAmount GetPrice() const;
    bool IsRequiresAd() const;

    virtual Entities::SkillVariant SkillVariant() const { return Entities::SkillVariant::Default; }
    virtual bool IsHeal() const { return false; }
    virtual VisualBundles GetVisuals() const;
    /// Sets the variables of its name or description.
    virtual void PopulateParams(LocalizedString& text) const;
    virtual ModifierList GetModifiers(const Weak<IModifierProvider>& provider) const { return {}; }
    virtual ModifierTemplateList GetModifierTemplates() const { return {}; }

    /// Starts what lasts. It also runs for a resumed run, so what must happen only once belongs in OnAdded.
    virtual void Initialize(int instanceID) { _instanceID = instanceID; }
    virtual void OnAdded() {}
    virtual void Terminate() {}

    /// Whether the two count as the same skill.
    virtual bool IsCompatible(const ASkillInstance& other) const;
    /// False when it names something that the game no longer has.
    virtual bool IsValid() const;

protected:
    explicit ASkillInstance(Ref<ASkillDefinition> definition, Ref<RarityDefinition> rarity)
        : _Definition(std::move(definition)), _Rarity(std::move(rarity)) {}

private:
    Ref<ASkillDefinition> _Definition;
    mutable Ref<RarityDefinition> _Rarity;
    int _instanceID = 0;
};

}  // namespace Entities
