/*
 * Rerolls the bonus of one gem and keeps the window in step with the result. Opening the window
 * stores the gem and the service, and a tap works on that stored pair. A successful reroll
 * refreshes the gem and switches the interactable toggle off, and the end of the button's
 * animation switches it on again.
 */
#include "Entities/SocketedEquipment/Views/GemRerollViews.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/SocketedEquipment/GemBonusRerollManager.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(GemBonusRerollWindowController, AWindowController) {
    FIELD(_RerollCostDisplay);
    FIELD(_RerollButton);
    FIELD(_RerollButtonAnimation).Required();
    FIELD(_GemDisplay);
    FIELD(_IsInteractableToggle);
}

void GemBonusRerollWindowController::OnWake() {
    if (_RerollButton) _RerollButton->ClickedSignal.AddListener(this, &GemBonusRerollWindowController::OnRerollClicked);
    WindowController::OnWake();
}

void GemBonusRerollWindowController::PrepareToOpenWindow(GemBonusRerollWindowContext& context) {
    _gemBonusRerollManager = AGame::TryGetService<GemBonusRerollManager>();
    _currentGem = context.GemInstance;
    if (_RerollCostDisplay && _gemBonusRerollManager)
        _RerollCostDisplay->SetAmount(_gemBonusRerollManager->RerollCost());
    if (_GemDisplay) _GemDisplay->SetGem(_currentGem.Get());
    // Without the service the condition is already false, so the button goes off and
    // IsGemSupported is not called.
    if (_RerollButton)
        _RerollButton->SetInteractable(_gemBonusRerollManager &&
                                       _gemBonusRerollManager->IsGemSupported(_currentGem.Get()));
}

void GemBonusRerollWindowController::OnRerollClicked() {
    if (!_gemBonusRerollManager || !_currentGem) return;
    // A refusal, a price that the player cannot pay among them, leaves the screen as it was; the service has said why.
    if (!_gemBonusRerollManager->TryRerollGem(*_currentGem)) return Log::Error("Failed to reroll gem bonuses.");
    // The window keeps the same gem after a reroll, so its display is refreshed rather than given
    // a gem again.
    if (_GemDisplay) _GemDisplay->RefreshState();
    if (_IsInteractableToggle) _IsInteractableToggle->SetState(false);
    // The toggle goes off before the animation starts, so the callback that switches it on comes
    // later and has the last word.
    _RerollButtonAnimation->Play().OnKill(this, &GemBonusRerollWindowController::OnRerollAnimationKilled);
}

void GemBonusRerollWindowController::OnRerollAnimationKilled() {
    if (_IsInteractableToggle) _IsInteractableToggle->SetState(true);
}

}  // namespace Entities
