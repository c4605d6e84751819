/*
 * Moves currency rewards into a wallet, for real or for show. ARewardClaimer::TryClaim checks the
 * reward's kind and whether it is claimed, then calls Claim here. An open claim changes the wallet
 * directly; a silent one produces a display update, which is stored on the reward and announced
 * through OnSilentClaimEvent. The real claimers also add it to the claim's context.
 * UpdatedCurrencyCollector listens to that event and gathers the updates until it is disposed of.
 */
#include "Korrin/Rewards/Claiming/WalletRewardClaimers.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Korrin {

REFLECT(AWalletRewardClaimer, Object) {
    FIELD(ClaimSilently);
}

REFLECT(GlobalWalletRewardClaimer, AWalletRewardClaimer) {}

REFLECT(CustomWalletRewardClaimer, AWalletRewardClaimer) {
    FIELD(_WalletID);
}

void AWalletRewardClaimer::Dispose() {
    OnSilentClaimEvent.RemoveAllListeners();
    _targetWallet = nullptr;
}

bool AWalletRewardClaimer::CanClaim(const ICurrencyRewardInstance& reward) const {
    return _targetWallet && _targetWallet->CanHoldCurrency(reward.CurrencyDefinition());
}

bool AWalletRewardClaimer::Claim(ICurrencyRewardInstance& reward, ClaimResultContext& context) {
    // ARewardClaimer::TryClaim does not ask CanClaim before it calls this, so a missing wallet or
    // a currency it cannot hold has to be caught here.
    if (!CanClaim(reward)) return false;
    // Before the wallet's listeners run, so that none of them can claim it again.
    reward.SetClaimed(true);
    if (!ClaimSilently) {
        _targetWallet->AddCurrency(reward.GetCurrencyAmount());
        return true;
    }
    // The wallet is changed first, then the update is stored on the reward. The next line reads it
    // back from there, so the two cannot be swapped.
    AnnounceSilentClaim(reward, _targetWallet->AddCurrencySilent(reward.GetCurrencyAmount()));
    context.AddContextPart(New<DisplayValueContextPart<>>(reward.UpdateCurrencyDisplayValue()));
    return true;
}

void AWalletRewardClaimer::AnnounceSilentClaim(ICurrencyRewardInstance& reward,
                                               Ref<IUpdateCurrencyDisplayValue> update) {
    reward.SetUpdateCurrencyDisplayValue(update);
    OnSilentClaimEvent.Dispatch(*this, update);
}

void GlobalWalletRewardClaimer::Initialize() {
    // Without the service the wallet stays null, and CanClaim then refuses each reward.
    if (const auto currencies = AGame::Service<ICurrencyManager>()) _targetWallet = &currencies->GlobalWallet();
}

CustomWalletRewardClaimer::CustomWalletRewardClaimer(Wallet& wallet, bool claimSilently)
    : _WalletID(wallet.WalletID()) {
    _targetWallet = &wallet;
    ClaimSilently = claimSilently;
}

bool CustomWalletRewardClaimer::TrySetWallet(const std::string& walletID) {
    if (_targetWallet && _targetWallet->WalletID() == walletID) return false;
    const auto currencies = AGame::Service<ICurrencyManager>();
    const Weak<Wallet> wallet = currencies ? currencies->TryGetCustomWallet(walletID) : nullptr;
    if (wallet) _targetWallet = wallet;
    return static_cast<bool>(wallet);
}

FakeWalletRewardClaimer::FakeWalletRewardClaimer(Wallet& wallet, bool claimSilently)
    : ClaimSilently(claimSilently), _targetWallet(&wallet) {}

void FakeWalletRewardClaimer::Dispose() {
    OnSilentClaimEvent.RemoveAllListeners();
    _targetWallet = nullptr;
}

bool FakeWalletRewardClaimer::CanClaim(const ICurrencyRewardInstance& reward) const {
    return _targetWallet && _targetWallet->CanHoldCurrency(reward.CurrencyDefinition());
}

bool FakeWalletRewardClaimer::Claim(ICurrencyRewardInstance& reward, ClaimResultContext&) {
    if (!CanClaim(reward)) return false;
    const CurrencyAmount amount = reward.GetCurrencyAmount();
    if (ClaimSilently) {
        const Ref<IUpdateCurrencyDisplayValue> update = _targetWallet->FakeAddCurrency(amount);
        // The update reaches the reward and the listeners but not the context, so playing the
        // claim's result shows nothing for it.
        reward.SetUpdateCurrencyDisplayValue(update);
        OnSilentClaimEvent.Dispatch(*this, update);
    } else if (amount.IsWhole()) {
        _targetWallet->AddToCurrencyDisplayValue(amount);
    }
    // Success makes ARewardClaimer mark the reward claimed, so a wallet claimer refuses it
    // afterwards, although no real value was added.
    return true;
}

Ref<UpdatedCurrencyCollector> AWalletRewardClaimer::GetNewUpdatedCurrencyCollector() {
    return UpdatedCurrencyCollector::Listen(*this);
}

Ref<UpdatedCurrencyCollector> UpdatedCurrencyCollector::Listen(IClaimCurrencyRewardUpdateValue& claimer) {
    const auto collector = New<UpdatedCurrencyCollector>();
    collector->_targetRewardClaimer = &claimer;
    claimer.OnSilentClaimEvent.AddListener(collector, &UpdatedCurrencyCollector::Add);
    return collector;
}

void UpdatedCurrencyCollector::Dispose() {
    if (_targetRewardClaimer)
        _targetRewardClaimer->OnSilentClaimEvent.RemoveListener(this, &UpdatedCurrencyCollector::Add);
    // Makes a second call do nothing. UpdatedCurrencies is kept, so it can still be read after
    // disposal.
    _targetRewardClaimer = nullptr;
}

}  // namespace Korrin
