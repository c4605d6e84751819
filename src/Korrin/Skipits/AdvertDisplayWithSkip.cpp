/*
 * Keeps an advert price display in step with the skip-it service while it is shown. A change
 * signal only schedules work: the first one in a frame starts a routine, which refreshes the
 * display on the next frame. The listener is added on showing and removed on hiding.
 */
#include "Korrin/Skipits/AdvertDisplayWithSkip.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Korrin {

REFLECT(AdvertDisplayWithSkip, AdvertDisplay) {
    FIELD(_SkipitState);
    FIELD(_SkipitPriceDisplay);
}

void AdvertDisplayWithSkip::OnShow() {
    if (!_skipitsManager) _skipitsManager = AGame::TryGetService<SkipitsManager>();
    if (_skipitsManager)
        _skipitsManager->OnSkipStateChangedChanged.AddListener(this, &AdvertDisplayWithSkip::OnSkipStateChanged);
    AdvertDisplay::OnShow();
}

void AdvertDisplayWithSkip::OnHide() {
    AdvertDisplay::OnHide();
    _updatePending = false;  // Hiding ends the routine that was to update.
    if (_skipitsManager)
        _skipitsManager->OnSkipStateChangedChanged.RemoveListener(this, &AdvertDisplayWithSkip::OnSkipStateChanged);
}

void AdvertDisplayWithSkip::UpdateState(bool ready) {
    AdvertDisplay::UpdateState(ready);
    if (!_skipitsManager) return;
    if (_SkipitState) _SkipitState->ApplyState(_skipitsManager->CurrentSkipAvailable());
    if (_SkipitPriceDisplay) _SkipitPriceDisplay->SetAmount(CurrencyAmount(_skipitsManager->Currency(), 1));
}

void AdvertDisplayWithSkip::OnSkipStateChanged() {
    // The exchange returns the old flag, so of two changes in one frame the first starts the
    // routine and the second does nothing.
    if (!std::exchange(_updatePending, true)) UpdateNextFrame(RoutineToken());
}

Task<> AdvertDisplayWithSkip::UpdateNextFrame(CancellationToken token) {
    co_await NextFrame(token);
    _updatePending = false;
    // The base is named because the override taking a bool hides the overload without arguments.
    AdvertDisplay::UpdateState();
}

}  // namespace Korrin
