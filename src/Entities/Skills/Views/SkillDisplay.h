#pragma once

#include <vector>

#include "Entities/Modifiers/ModifierDisplays.h"
#include "Entities/Prelude.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Text;
}

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

class ASkillInstance;
class ISkillAction;

/// Shows one action of an instant skill. Each of its parts may be left out.
class SkillActionValueDisplay final : public Component {
    REFLECTED(SkillActionValueDisplay);

public:
    void SetValue(const ISkillAction& action);

private:
    Weak<Text> _Value;
    Weak<VisualPresetDisplay> _VisualPresetDisplay;
    Weak<AToggleableBehaviour> _ToggleHasValue;
};

/// The card of one skill. Each of its parts may be left out.
class SkillDisplay final : public Component {
    REFLECTED(SkillDisplay);

public:
    const Ref<ASkillInstance>& Skill() const { return _skill; }
    /// Null leaves the card as it is.
    void SetSkill(Ref<ASkillInstance> skill);

private:
    void FillTexts() const;
    void ShowTier() const;
    void ShowModifiers();
    void ShowActions();

    VisualSwitcherBundle _Visual;
    std::vector<Weak<Text>> _ParamLocalizeStrings;  ///< The skill sets their variables.
    Weak<AToggleableBehaviour> _HasTierToggle;      ///< On for a skill that is about a tower.
    std::vector<Weak<AToggleableBehaviour>> _TierStars;
    Weak<Component> _StarLevelDisplay;  ///< Authored, and driven by nothing: the tier shows on _TierStars.
    Weak<AToggleableBehaviour> _ComplexDescriptionToggle;
    Weak<AMultiStateBehaviour> _SkillVariantDisplay;
    Weak<AToggleableBehaviour> _NewToggle;                     ///< Authored, and driven by nothing.
    Weak<LevelableModifierValueDisplay> _IconModifierDisplay;  ///< The first modifier that has a look.
    DynamicObjectList<LevelableModifierValueDisplay> _ModifierValueDisplays;
    DynamicObjectList<SkillActionValueDisplay> _SkillActionValueDisplays;
    Weak<TweenAnimationController> _ShowTween;

    Ref<ASkillInstance> _skill;
};

/// Shows exactly these skills, in order.
void ShowSkills(DynamicObjectList<SkillDisplay>& cards, const std::vector<Ref<ASkillInstance>>& skills);

}  // namespace Entities
