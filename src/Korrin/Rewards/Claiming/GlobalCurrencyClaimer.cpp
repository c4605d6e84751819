/*
 * Claims currency into the global wallet along two chains, one that shows the gain at once and one
 * that is silent. Each chain is a wallet claimer inside a MultiRewardClaimer, so nested rewards
 * are opened too. Loading builds both chains and has to come before any claim, as the claim
 * methods use them without a null check. A silent claim returns its display updates through a
 * collector that listens only while the claim runs.
 */
#include "Korrin/Rewards/Claiming/GlobalCurrencyClaimer.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Korrin {

REFLECT(GlobalCurrencyClaimer, ALoadableServiceManager<>) {}

Task<> GlobalCurrencyClaimer::LoadRoutine(ProgressCallback) {
    Initialize(New<GlobalWalletRewardClaimer>(false), New<GlobalWalletRewardClaimer>(true));
    // MultiRewardClaimer does not initialise what it is given. Without these calls the wallet
    // claimers have no wallet and refuse every reward.
    _walletClaimer->Initialize();
    _silentWalletClaimer->Initialize();
    return {};
}

void GlobalCurrencyClaimer::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<ICurrencyManager>();
}

void GlobalCurrencyClaimer::Initialize(Ref<GlobalWalletRewardClaimer> rewardClaimer,
                                       Ref<GlobalWalletRewardClaimer> silentRewardClaimer) {
    _walletClaimer = rewardClaimer;
    _silentWalletClaimer = silentRewardClaimer;
    _rewardClaimer = New<MultiRewardClaimer>(std::vector<Ref<IRewardClaimer>>{rewardClaimer});
    _silentRewardClaimer = New<MultiRewardClaimer>(std::vector<Ref<IRewardClaimer>>{silentRewardClaimer});
}

bool GlobalCurrencyClaimer::TryClaim(IRewardInstance& reward) {
    return HasCurrencyManager() && _rewardClaimer->TryClaim(reward);
}

constexpr std::string_view PARTIAL_CLAIM_REFUSED =
    "[{}] ClaimSilentlyCurrencyOnlyReward - unable to claim entire reward when claimAllCondition was set to true";

bool GlobalCurrencyClaimer::TryClaimSilently(IRewardInstance& reward, bool claimAllCondition, DisplayUpdates& updates) {
    updates.clear();
    if (!HasCurrencyManager()) return false;
    // Checked before anything is claimed, because TryClaim keeps the parts it has claimed when
    // another part fails.
    if (claimAllCondition && !_silentRewardClaimer->IsFullyClaimable(reward)) {
        Debug::LogErrorFormat(PARTIAL_CLAIM_REFUSED, TypeName());
        return false;
    }
    const auto collector = _silentWalletClaimer->GetNewUpdatedCurrencyCollector();
    const bool claimed = _silentRewardClaimer->TryClaim(reward);
    collector->Dispose();
    // Copied even when the claim returns false: if one of two currencies could be claimed, its
    // update is here.
    updates = collector->UpdatedCurrencies;
    return claimed;
}

bool GlobalCurrencyClaimer::HasCurrencyManager() const {
    if (AGame::Service<ICurrencyManager>()) return true;
    Debug::LogErrorFormat("[{}] ClaimSilentlyCurrencyOnlyReward - ICurrencyManager not found", TypeName());
    return false;
}

}  // namespace Korrin
