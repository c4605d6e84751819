#pragma once

#include <optional>

#include "Entities/ModBehaviours/IModBehaviour.h"
#include "Entities/Prelude.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin {
class ALevelPricingDefinition;
class ICondition;
}  // namespace Korrin

namespace Entities {

class ASkillInstance;
class SkillGenerationContext;

/// Something that a choice can offer in a run. The kinds are in SkillDefinitions.h.
class ASkillDefinition : public AAnalyticsDefinition, public virtual IModBehaviourDefinition {
    REFLECTED(ASkillDefinition);

public:
    const std::string& UniqueID() const override { return AAnalyticsDefinition::UniqueID(); }
    /// A higher rarity may count as several.
    int MaxIdenticalInstances() const { return _MaxIdenticalInstances; }
    bool HasComplexDescription() const { return _HasComplexDescription; }
    /// Free without a pricing.
    CurrencyAmount GetPrice(int level) const;
    VisualBundles GetVisuals() const { return {&_Visual}; }

    /// Whether a run can have it only once.
    virtual bool IsUnique() const { return true; }
    /// Its weight in that column of an offer; nothing when it cannot be offered there.
    virtual std::optional<float> CanGenerate(const SkillGenerationContext& context, int columnIndex) const;
    /// Once CanGenerate has agreed.
    virtual Ref<ASkillInstance> GenerateSkillInstance(const SkillGenerationContext& context, int columnIndex) = 0;
    /// Sets the variables of a description.
    virtual void PopulateParams(LocalizedString& text, int level) const {}

private:
    int _MaxIdenticalInstances = 3;
    Ref<ICondition> _CanGenerateCondition;
    bool _HasComplexDescription = false;
    Ref<ALevelPricingDefinition> _Pricing;
    VisualPresetBundle _Visual;
};

}  // namespace Entities
