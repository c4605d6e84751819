#pragma once

#include "Korrin/Attributes/AttributeValue.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Attributes {
class AttributeDefinition;
class IAttributeSetHolder;
}  // namespace Korrin::inline Attributes

namespace Korrin {

class AToggleableBehaviour;
class TweenAnimationController;

/// Shows one attribute of a holder at a level, and what the next level would make of it.
class AttributeDisplay : public Component {
    REFLECTED(AttributeDisplay);

public:
    /// What does not apply, such as the next value of a constant attribute, stays as it was.
    void SetValue(AttributeDefinition& definition, IAttributeSetHolder& holder, int level);
    std::string FormatValue(AttributeValue value) const;
    std::string FormatDiffValue(AttributeValue value) const;
    /// Only for an attribute that grows.
    void PlayLevelUpAnimation();
    void SetVisible(bool visible) { Owner().SetActive(visible); }

    bool IsLevelable = false;

    /// The value to show.
    virtual AttributeValue ModifyValue(AttributeDefinition& definition, IAttributeSetHolder& holder,
                                       AttributeValue value) {
        return value;
    }

private:
    void ShowNextLevel(AttributeValue value, AttributeValue next);
    std::string Unless(std::string_view zero, std::string text) const;

    Ref<AttributeDefinition> _Definition;
    Weak<Text> _ValueText;
    VisualSwitcherBundle _Visual;
    Weak<AToggleableBehaviour> _LevelableToggle;  ///< On while the next level changes the value.
    Weak<AToggleableBehaviour> _MaxLevelToggle;   ///< On when there is no next level.
    Weak<Text> _NextValueText;
    Weak<Text> _LevelDiffValueText;
    Weak<TweenAnimationController> _LevelUpAnimation;
    bool _HideZero = true;  ///< Blanks a next value of "0" and a difference of "+0".
};

}  // namespace Korrin
