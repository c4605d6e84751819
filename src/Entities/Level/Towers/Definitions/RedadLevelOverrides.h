#pragma once

#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Korrin/Attributes/AttributeSet.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Modifiers::inline Templates {
class ISimpleModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Entities {

class ASkillDefinition;
class IModBehaviourTemplate;

/// A perk: what a tower gains from one roster level on.
struct RedadLevelOverrides {
    REFLECTED_STRUCT(RedadLevelOverrides);

public:
    /// Whether it changes nothing; its looks do not count.
    bool IsEmpty() const;

    /// The roster level from which it applies.
    int Level() const { return _Level; }
    /// Whether the roster's tower view lists it.
    bool ShowInDisplay() const { return _ShowInDisplay; }
    const VisualPresetBundle& Visual() const { return _Visual; }
    const AttributeSet& AttributeOverrides() const { return _AttributeOverrides; }
    const HitModifierList& HitModifierOverrides() const { return _HitModifierOverrides; }
    const std::vector<Ref<ISimpleModifierTemplate>>& ModifierOverrides() const { return _ModifierOverrides; }
    const std::vector<Ref<IModBehaviourTemplate>>& BehaviourOverrides() const { return _BehaviourOverrides; }
    /// Not offered for this tower below the level.
    const std::vector<Ref<ASkillDefinition>>& SkillChoiceUnlocks() const { return _SkillChoiceUnlocks; }

private:
    int _Level = 1;
    bool _ShowInDisplay = true;
    VisualPresetBundle _Visual;
    AttributeSet _AttributeOverrides;
    HitModifierList _HitModifierOverrides;
    std::vector<Ref<ISimpleModifierTemplate>> _ModifierOverrides;
    std::vector<Ref<IModBehaviourTemplate>> _BehaviourOverrides;
    std::vector<Ref<ASkillDefinition>> _SkillChoiceUnlocks;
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
