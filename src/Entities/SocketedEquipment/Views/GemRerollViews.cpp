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
    // The service says why in the log; the player needs only to know that nothing was spent.
    const bool affordable = AGame::Service<ICurrencyManager>()->HasEnoughCurrencyTotal({reroll->RerollCost()});
    const bool rerolled = affordable && reroll->TryRerollGem(*gem);
    if (!rerolled) {
        // Being short of the price is ordinary play; a refusal beyond that is a fault worth the log.
        if (affordable) Log::Error("Failed to reroll gem bonuses.");
        if (const auto messages = AGame::TryGetService<MessagesManager>())
            messages->SpawnHintPopupMessage(_TermCannotReroll.ToString(), Color::WHITE, &_RerollButton->Owner());
        return;
    }
    _GemDisplay->RefreshState();
    if (_IsInteractableToggle) _IsInteractableToggle->SetState(false);
    _RerollButtonAnimation->Play().OnKill(this, &GemBonusRerollWindowController::OnRerollAnimationKilled);
}

void GemBonusRerollWindowController::OnRerollAnimationKilled() {
    if (_IsInteractableToggle) _IsInteractableToggle->SetState(true);
}

}  // namespace Entities
