#include "Entities/Level/CurrencyController.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Entities {

REFLECT(CurrencyController, Component) {}

void CurrencyController::OnWake() {
    _rewardClaimer = AGame::Service<IGlobalRewardClaimer>();
    if (!_rewardClaimer) Log::Error("[CurrencyController] Reward claimer not found");
    _currencyManager = AGame::Service<ICurrencyManager>();
    if (!_currencyManager) Log::Error("[CurrencyController] Currency manager not found");
}

void CurrencyController::Reset() {
    const auto currencies = CurrencyGlobalData::Instance();
    _currencyManager->SetCurrency({currencies->RunCoins, 0});
    // The run's experience goes back with its coins: the level-up bar only reads and spends it, so nothing else would
    // start a new run without the last one's.
    _currencyManager->SetCurrency({currencies->RunXP, 0});
}

bool CurrencyController::TryAddCurrency(const CurrencyAmount& amount, const VisualSourcePosition& source) {
    return _rewardClaimer->TryClaim(*New<CurrencyIntRewardInstance>(amount), New<FlyInClaimMetaData>(source));
}

}  // namespace Entities
