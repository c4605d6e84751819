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
    if (!AGame::Service<IGlobalRewardClaimer>()) Log::Error("[CurrencyController] Reward claimer not found");
    if (!AGame::Service<ICurrencyManager>()) Log::Error("[CurrencyController] Currency manager not found");
}

void CurrencyController::Reset() {
    const auto wallet = AGame::Service<ICurrencyManager>();
    const auto currencies = CurrencyGlobalData::Instance();
    wallet->SetCurrency({currencies->RunCoins, 0});
    wallet->SetCurrency({currencies->RunXP, 0});
}

bool CurrencyController::TryAddCurrency(const CurrencyAmount& amount, const VisualSourcePosition& source) {
    return AGame::Service<IGlobalRewardClaimer>()->TryClaim(*New<CurrencyIntRewardInstance>(amount),
                                                            New<FlyInClaimMetaData>(source));
}

}  // namespace Entities
