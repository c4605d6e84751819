/*
 * Turns a button press into one answer, delivered after the bubble has gone. Choose stores the
 * result and hides the bubble, SetDefaultState moves that result and its listeners into _answer,
 * and OnVisibilityChanged dispatches them.
 */
#include "Korrin/Skipits/SkipitsBubble.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"

namespace Korrin {

REFLECT(SkipitsBubbleController, AInfoBubbleController<>) {
    FIELD(_VideoButton).Required();
    FIELD(_SkipCurrencyButton).Required();
    FIELD(_SkipCurrencyDisplay);
}

void SkipitsBubbleController::SetDefaultState() {
    // Hiding puts the bubble away before it says that it has gone, so the answer is kept until then.
    if (IsVisible()) _answer.emplace(std::exchange(_currentResult, Result::Nothing), std::exchange(OnSelectedType, {}));
    // A bubble that is reset while not visible skips the hand-over above, so its listeners are
    // dropped here without an answer.
    OnSelectedType.RemoveAllListeners();
    _currentResult = Result::Nothing;
    AInfoBubbleController::SetDefaultState();
}

void SkipitsBubbleController::OnWake() {
    AInfoBubbleController::OnWake();
    _VideoButton->ClickedSignal.AddListener(this, [this] { Choose(Result::Video); });
    _SkipCurrencyButton->ClickedSignal.AddListener(this, [this] { Choose(Result::Skip); });
    _SkipCurrencyButton->SetHeldOnAppearing(true);
    VisibilityChanged.AddListener(this, &SkipitsBubbleController::OnVisibilityChanged);
}

void SkipitsBubbleController::SetDefinition(SkipitsBubbleDefinition& definition) {
    if (_SkipCurrencyDisplay) _SkipCurrencyDisplay->SetAmount(definition.SkipAmount());
}

void SkipitsBubbleController::Choose(Result result) {
    _currentResult = result;
    HideBubble();
}

void SkipitsBubbleController::OnVisibilityChanged(bool visible) {
    if (visible || !_answer) return;
    // The answer is taken out before the dispatch, so a listener that shows this bubble again
    // finds no old answer in it.
    auto answer = std::move(*_answer);
    _answer.reset();
    answer.second.Dispatch(answer.first);
}

}  // namespace Korrin
