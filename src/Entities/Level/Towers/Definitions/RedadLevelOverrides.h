#pragma once

#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Korrin/Attributes/AttributeSet.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin {
class ISimpleModifierTemplate;
}

namespace Entities {

class ASkillDefinition;
class IModBehaviourTemplate;

/// A perk: what a tower gains from one roster level on.
struct RedadLevelOverrides {
    REFLECTED_STRUCT(RedadLevelOverrides);

    /// Whether it changes nothing; its looks do not count.
    bool IsEmpty() const;

    int Level = 1;
    bool ShowInDisplay = true;
    VisualPresetBundle Visual;
    AttributeSet AttributeOverrides;
    HitModifierList HitModifierOverrides;
    std::vector<Ref<ISimpleModifierTemplate>> ModifierOverrides;
    std::vector<Ref<IModBehaviourTemplate>> BehaviourOverrides;
    std::vector<Ref<ASkillDefinition>> SkillChoiceUnlocks;  ///< Not offered for this tower below the level.
};

/// Several perks in one. What a later perk gives takes the place of what it conflicts with, at the end of the list.
struct RedadLevelOverridesAggregated {
    void Apply(const RedadLevelOverrides& perk);
    bool IsEmpty() const;
    /// Those, with the perks' merged in by the same rule.
    HitModifierList MergeHitModifiersInto(HitModifierList base) const;

    AttributeFields AttributeOverrides;
    HitModifierList HitModifierOverrides;
    std::vector<Ref<ISimpleModifierTemplate>> ModifierOverrides;
    std::vector<Ref<IModBehaviourTemplate>> BehaviourOverrides;
    std::vector<Ref<ASkillDefinition>> SkillChoiceUnlocks;
};

}  // namespace Entities
