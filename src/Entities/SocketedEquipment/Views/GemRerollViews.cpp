#include "Entities/SocketedEquipment/Views/GemRerollViews.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/SocketedEquipment/GemBonusRerollManager.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(GemBonusRerollWindowController, AWindowController) {
    FIELD(_GemDisplay).Required();
    FIELD(_PriceDisplay);
    FIELD(_RerollButton).Required();
    FIELD(_RerollButtonAnimation).Required();
    FIELD(_IsInteractableToggle);
    FIELD(_TermCannotReroll);
}

void GemBonusRerollWindowController::OnWake() {
    _RerollButton->ClickedSignal.AddListener(this, &GemBonusRerollWindowController::OnRerollClicked);
    WindowController::OnWake();
}

void GemBonusRerollWindowController::PrepareToOpenWindow(GemBonusRerollWindowContext& context) {
    _GemDisplay->SetGem(context.Gem.Get());
    const auto reroll = AGame::TryGetService<GemBonusRerollManager>();
    if (_PriceDisplay && reroll) _PriceDisplay->SetAmount(reroll->RerollCost());
    _RerollButton->SetInteractable(reroll && reroll->IsGemSupported(context.Gem.Get()));
}

void GemBonusRerollWindowController::OnRerollClicked() {
    const auto reroll = AGame::TryGetService<GemBonusRerollManager>();
    GemInstance* gem = CurrentContext().Gem.Get();
    if (!reroll || !gem) return;
    // Being short of the price is ordinary play, and the player is told; a refusal beyond that leaves the screen as it
    // was, and the service has said why in the log.
    if (!AGame::Service<ICurrencyManager>()->HasEnoughCurrencyTotal({reroll->RerollCost()})) {
        if (const auto messages = AGame::TryGetService<MessagesManager>())
            messages->SpawnHintPopupMessage(_TermCannotReroll.ToString(), Color::WHITE, &_RerollButton->Owner());
        return;
    }
    if (!reroll->TryRerollGem(*gem)) return Log::Error("Failed to reroll gem bonuses.");
    _GemDisplay->RefreshState();
    if (_IsInteractableToggle) _IsInteractableToggle->SetState(false);
    _RerollButtonAnimation->Play().OnKill(this, &GemBonusRerollWindowController::OnRerollAnimationKilled);
}

void GemBonusRerollWindowController::OnRerollAnimationKilled() {
    if (_IsInteractableToggle) _IsInteractableToggle->SetState(true);
}

}  // namespace Entities
