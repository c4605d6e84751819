/*
 * Shows a tower's materials against the price of its next level, at once or by counting a gain
 * into the stock. A refresh works out the stock before the gain and the price; ShowAddedAmount()
 * then draws each step of the count from those two numbers.
 */
#include "Entities/Loadout/Views/RedadMaterialDisplay.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Slider.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(RedadMaterialDisplay, Component) {
    FIELD(_Visual);
    FIELD(_AddedAmountText);
    FIELD(_AddedAmountPrefix);
    FIELD(_ShowRequiredAmount).Alias("_ShowTotalAmount");
    FIELD(_TotalAmountText);
    FIELD(_TotalAmountSlider);
    FIELD(_ShouldTweenValue);
    FIELD(_TweenDuration);
    FIELD(_TweenDelay);
    FIELD(_TweenEase);
    FIELD(_HasEnoughToggle);
}

void RedadMaterialDisplay::SetAmount(const RedadMaterialAmount& amount) {
    if (!amount.Redad()) return;
    _amount = amount;
    RefreshDisplay();
}

void RedadMaterialDisplay::RefreshDisplay() {
    // A count still running from an earlier amount would go on drawing over the new figures, so it
    // is stopped first.
    Tweens::Kill(this);
    ARedadDefinition<>& redad = *_amount.Redad();
    _Visual.ApplyPresets(redad.GetVisuals(1));
    // The stock already includes the gain: 12 owned after a gain of 5 counts from 7 up to 12.
    _ownedBefore = redad.MaterialCount() - _amount.Value();
    _required = redad.GetNextUpgradePrice().Materials.Value();
    if (!_ShouldTweenValue || _TweenDuration <= 0) return ShowAddedAmount(_amount.Value());

    // Puts the starting figures up right away, as the tween may first wait out its delay.
    ShowAddedAmount(0);
    const auto show = [this](float added) { ShowAddedAmount(Math::RoundToInt(added)); };
    Tweens::Value(this, 0, static_cast<float>(_amount.Value()), _TweenDuration, show)
        .SetEase(_TweenEase)
        .SetDelay(_TweenDelay)
        .SetUnscaled();
}

void RedadMaterialDisplay::ShowAddedAmount(int added) {
    const int total = _ownedBefore + added;
    if (_AddedAmountText) _AddedAmountText->SetText(fmt::format("{0}{1}", _AddedAmountPrefix, added));
    if (_TotalAmountText) {
        _TotalAmountText->SetText(_ShowRequiredAmount ? fmt::format("{0}/{1}", total, _required)
                                                      : std::to_string(total));
    }
    if (_TotalAmountSlider) {
        _TotalAmountSlider->SetRange(0, static_cast<float>(_required));
        _TotalAmountSlider->SetValue(static_cast<float>(total));
    }
    // Follows the counted total, so with a price of 10 it switches on when the count reaches 10.
    if (_HasEnoughToggle) _HasEnoughToggle->SetState(total >= _required);
}

}  // namespace Entities
