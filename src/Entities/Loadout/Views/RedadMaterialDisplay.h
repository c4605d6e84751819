#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Tweens/Ease.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/Prelude.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

/// Shows a tower's stock of materials against the price of its next level, and can count a gain into it.
class RedadMaterialDisplay final : public Component {
    REFLECTED(RedadMaterialDisplay);

public:
    /// A gain that the stock already includes. One without a tower is ignored.
    void SetAmount(const RedadMaterialAmount& amount);
    void ShowTotalAmount(ARedadDefinition<>& redad) { SetAmount({&redad, 0}); }

private:
    void RefreshDisplay();
    void ShowAddedAmount(int added);

    VisualSwitcherBundle _Visual;
    Weak<Text> _AddedAmountText;
    std::string _AddedAmountPrefix;
    bool _ShowRequiredAmount = false;
    Weak<Text> _TotalAmountText;
    Weak<Slider> _TotalAmountSlider;
    bool _ShouldTweenValue = false;
    float _TweenDuration = 3;
    float _TweenDelay = 0;
    Ease _TweenEase = Ease::OutQuad;
    Weak<AToggleableBehaviour> _HasEnoughToggle;

    RedadMaterialAmount _amount;
    int _ownedBefore = 0;
    int _required = 0;
};

}  // namespace Entities
