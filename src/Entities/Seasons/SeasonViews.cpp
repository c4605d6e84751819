/*
 * Fills the season compensation window with the currencies held before the reset and the reward
 * given for them, then plays the visual claim when the window hides. Preparing clears _played and
 * hiding sets it, so the claim plays at most once per opening.
 */
#include "Entities/Seasons/SeasonViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"

namespace Entities {

REFLECT(SeasonCompensationWindowController, AWindowController) {
    FIELD(_TakenDisplay);
    FIELD(_CompensationDisplay);
}

void SeasonCompensationWindowController::PrepareToOpenWindow(SeasonCompensationWindowContext& context) {
    _played = false;
    if (_TakenDisplay) {
        _TakenDisplay->CleanDisplay();
        const auto taken = New<MultiRewardInstance>();
        for (const CurrencyAmount& amount : context.CurrenciesBeforeReset) {
            taken->AddReward(CurrencyRewardsExtensionMethods::CreateCurrencyRewardInstance(amount.CurrencyDefinition(),
                                                                                           amount.Value()));
        }
        _TakenDisplay->SetRewardInstance(taken);
    }
    if (_CompensationDisplay) {
        // Cleaned even when there is no compensation reward, so nothing from an earlier opening
        // stays on display.
        _CompensationDisplay->CleanDisplay();
        if (context.CompensationReward) {
            _CompensationDisplay->SetRewardInstance(
                CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(context.CompensationReward));
        }
    }
}

void SeasonCompensationWindowController::OnHide() {
    if (!_played && HasContext() && CurrentContext().ClaimResultContext) {
        if (const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>()) {
            claimer->PerformVisualClaim(*CurrentContext().ClaimResultContext);
            // Set only once a claimer was found and called; if the service is unavailable, a later
            // OnHide may still play the claim.
            _played = true;
        }
    }
    WindowController::OnHide();
}

}  // namespace Entities
