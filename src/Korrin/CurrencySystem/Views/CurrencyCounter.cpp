/*
 * Turns a currency change into what the player sees: the balance goes to the display as an amount,
 * the refill limit as its suffix, and a gain plays a tween. Between changes, the frame update
 * compares the maximum and the seconds left with those last shown, so the texts are rebuilt when
 * one of them differs.
 */
#include "Korrin/CurrencySystem/Views/CurrencyCounter.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/CurrencySystem/CurrencyPocketRegen.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"

namespace Korrin {

REFLECT(CurrencyCounter, ACurrencyController) {
    FIELD(_Display).Required();
    FIELD(_GainAnimation);
    FIELD(_RefillLabel);
    FIELD(_TimeFormatter);
}

void CurrencyCounter::ShowValue(const CurrencyChange& change) {
    _regen = Cast<CurrencyPocketRegen>(Pocket());
    _Display->SetAmount({CurrencyDefinition(), change.CurrentValue});
    ShowRefill();
    if (change.ChangeDelta <= 0 || !_GainAnimation) return;
    _GainAnimation->Complete();
    _GainAnimation->Play();
}

void CurrencyCounter::OnFrameUpdate() {
    if (_regen && (_regen->RegenMax() != _shownMax || SecondsToRefill() != _shownSeconds)) ShowRefill();
}

int CurrencyCounter::SecondsToRefill() const {
    // Rounds up, so 0.2 seconds left reads as 1. The floor of 1 keeps a refill that is just due
    // apart from 0, which means that none is running.
    const std::optional<TimeSpan> left = _regen ? _regen->TimeToNextRegen() : std::nullopt;
    return left ? std::max(Math::CeilToInt(left->TotalSeconds()), 1) : 0;
}

void CurrencyCounter::ShowRefill() {
    _shownMax = _regen ? _regen->RegenMax() : 0;
    _shownSeconds = SecondsToRefill();
    _Display->SetSuffix(_regen ? "/" + _regen->Definition()->FormatValue(_shownMax) : "");

    if (!_RefillLabel || !_TimeFormatter) return;
    _RefillLabel->Owner().SetActive(_shownSeconds > 0);
    // Past this point the seconds are above 0, which implies that _regen is set.
    if (_shownSeconds == 0) return;
    _RefillLabel->SetVariable("amount", Cast<CurrencyDefinitionRegenInt>(_regen->Definition())->RegenIncrement());
    _RefillLabel->SetVariable("time", _TimeFormatter->Format(TimeSpan::FromSeconds(_shownSeconds)));
}

}  // namespace Korrin
