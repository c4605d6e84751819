/*
 * Turns the wall's reported totals into rewards by comparing them with a mirror wallet, which
 * holds what has already been paid for each currency. TryGetRewardDifference computes what is owed
 * without moving an existing mirror; the caller pays it, resets the claimed mark and calls
 * ConfirmRewardsAsClaimed, which pays the same reward into the mirror. A report repeated after
 * that finds no difference. When asynchronous updates are allowed, the ads service's currency
 * signal drives the whole sequence, and OfferWallManager pays and shows the result. The extension
 * functions at the end skip the mirror and take each report's change at its word.
 */
#include "Korrin/Adverts/OfferWallUtils/OfferWallManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Claiming/GlobalCurrencyClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/RewardUtils.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

using namespace CurrencyRewardsExtensionMethods;

REFLECT_STRUCT(CurrencyIDToDefinition) {
    FIELD(_ID).Alias("ID");
    FIELD(_CurrencyDefinition).Alias("CurrencyDefinition");
}

REFLECT(AOfferWallManager, ABaseServiceManager<>) {
    FIELD(_TranslationEntries).Alias("TranslationEntries");
    FIELD(_CustomWalletID).Alias("CustomWalletID");
    FIELD(_AllowAsyncCreditUpdates).Alias("_allowAsyncCreditUpdates");
    FIELD(_CustomWalletRewardClaimer);
}

REFLECT(OfferWallManager, AOfferWallManager) {
    FIELD(_ClaimRewardWindow).Alias("ClaimRewardWindow");
}

namespace {

/// Paid currencies fly in from a point in front of the camera, not from the service's own object, which has no place.
const Vector3 CLAIM_FLIGHT_START{0, 0, 30};

/// One reward of what was collected: none, the only one, or all of them together.
Ref<IRewardInstance> Gathered(RewardList rewards) {
    if (rewards.empty()) return nullptr;
    if (rewards.size() == 1) return rewards.front();
    return New<MultiRewardInstance>(std::move(rewards));
}

}  // namespace

TypeSet AOfferWallManager::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<IAds>();
    return dependencies;
}

// The match is exact, and the first entry wins if an id is listed twice. An entry without a
// definition gives null, just like an id that is not listed.
Ref<ABaseCurrencyDefinition> AOfferWallManager::TranslateId(const std::string& currencyID) const {
    const auto entry = std::ranges::find(_TranslationEntries, currencyID, &CurrencyIDToDefinition::ID);
    return entry == _TranslationEntries.end() ? nullptr : entry->CurrencyDefinition();
}

// The result refers to either the argument or the member, so it must not outlive the string that
// was passed in.
const std::string& AOfferWallManager::WalletIDOr(const std::string& customWalletID) const {
    return customWalletID.empty() ? _CustomWalletID : customWalletID;
}

// Returns true only if every update gave a reward, while the reward holds whatever was found even
// when the result is false. An empty list gives true with a null reward, so callers must check for
// that. Nothing is recorded as paid here: until ConfirmRewardsAsClaimed runs, asking again gives
// the same difference.
bool AOfferWallManager::TryGetRewardDifference(const OfferWallCurrencyUpdates* updates, Ref<IRewardInstance>& reward,
                                               const std::string& customWalletID) {
    reward = nullptr;
    if (!updates) return false;
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    if (!currencies) {
        Debug::LogErrorFormat(this, "[{}] TryGetRewardDifference - ICurrencyManager service not found", TypeName());
        return false;
    }
    const std::string& walletID = WalletIDOr(customWalletID);
    // Must be asked before the next line, which creates the wallet and would make every mirror
    // look old.
    const bool isNew = !currencies->ContainsCustomWallet(walletID);
    Wallet& wallet = currencies->GetOrCreateCustomWallet(walletID);
    // Set every time: after a restart the mirror comes from the save, and a wall currency that it has no pocket for
    // must still find one.
    wallet.AutoCreatePockets = true;
    // Only a new mirror is prefilled. An existing one may lag behind on credits still unpaid: with
    // 100 mirrored and a report of total 150, change 20, the difference is 50, but a prefill to
    // 130 would cut it to 20.
    if (isNew) PrefillNewMirror(wallet, *updates);

    RewardList found;
    for (const OfferWallCurrencyUpdate& update : *updates) {
        if (Ref<ACurrencyRewardInstance> each = TryGetDifferenceAsRewardInstance(update, wallet))
            found.push_back(std::move(each));
    }
    // Counted before the list is moved from on the next line.
    const bool all = found.size() == updates->size();
    reward = Gathered(std::move(found));
    return all;
}

void AOfferWallManager::PrefillNewMirror(Wallet& wallet, const OfferWallCurrencyUpdates& updates) const {
    // What the wall held before this report, so that the first report pays exactly its change.
    for (const OfferWallCurrencyUpdate& update : updates) {
        const Ref<ABaseCurrencyDefinition> currency = TranslateId(update.CurrencyID);
        // An unknown currency is passed over without a message here, because the difference step
        // that follows logs it.
        if (!currency) continue;
        const Weak<CurrencyPocket> pocket = wallet.GetCurrencyPocket(currency);
        // Pockets are created on demand by now, as the caller switched that on before this call,
        // so a missing one is treated as a broken rule and not as a normal case.
        if (!pocket) throw std::out_of_range("currencyPocket");
        // A total of 120 with a change of 20 puts 100 in the mirror, and the comparison then finds
        // 20. A change larger than the total would go below zero and is held at 0: total 10 with
        // change 15 mirrors 0, so 10 is found.
        const int64_t before = update.Total - update.Change;
        pocket->Set(currency->IsWhole() ? static_cast<double>(std::max<int32_t>(0, static_cast<int32_t>(before)))
                                        : std::max(0.f, static_cast<float>(before)));
    }
}

// Null stands for an unknown currency, a missing pocket and nothing owed alike; only the first is
// logged. The caller counts each of them as an update without a reward.
Ref<ACurrencyRewardInstance> AOfferWallManager::TryGetDifferenceAsRewardInstance(const OfferWallCurrencyUpdate& update,
                                                                                 Wallet& wallet) const {
    const Ref<ABaseCurrencyDefinition> currency = TranslateId(update.CurrencyID);
    if (!currency) {
        // clang-format off
        Debug::LogErrorFormat(
            "[OfferWallCurrencyExtensions].ToReward - OfferWallManager was unable to translate '{}' to CurrencyDefinition",
            update.CurrencyID);
        // clang-format on
        return nullptr;
    }
    const Weak<CurrencyPocket> pocket = wallet.GetCurrencyPocket(currency);
    if (!pocket) return nullptr;
    const double held = pocket->GetCurrencyAmount().GetValue<double>();
    // A fraction in the mirror is cut off, so 99.7 counts as 99. An amount that is not finite
    // counts as 0, which keeps it out of the integer conversion.
    const int32_t mirrored = std::isfinite(held) ? Math::TruncateTo<int32_t>(held) : 0;
    // The subtraction runs in 64 bits, so two 32-bit values far apart cannot overflow. A total of
    // 130 against a mirrored 100 gives 30.
    const int64_t difference = static_cast<int32_t>(update.Total) - static_cast<int64_t>(mirrored);
    // An equal or lower total owes nothing. After credits were spent on the wall's side, the
    // mirror stays at its higher value and nothing is taken from the player.
    if (difference < 1) return nullptr;
    return CreateCurrencyRewardInstance(currency, difference);
}

// Pays the reward into the mirror, which raises it by exactly what the player received: 100 plus a
// reward of 30 makes 130, and a repeated total of 130 then owes nothing. Call it once per payment,
// after the payment succeeded and with the same wallet id that the difference was taken from. It
// never creates a mirror, as one made here would lack its starting amounts.
bool AOfferWallManager::ConfirmRewardsAsClaimed(const Ref<IRewardInstance>& reward, const std::string& customWalletID) {
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    if (!currencies) {
        Debug::LogErrorFormat(this, "[{}] ConfirmRewardsAsClaimed - ICurrencyManager service not found", TypeName());
        return false;
    }
    const std::string& walletID = WalletIDOr(customWalletID);
    const Weak<Wallet> wallet =
        currencies->ContainsCustomWallet(walletID) ? currencies->TryGetCustomWallet(walletID) : nullptr;
    const auto missing = [&] {
        Debug::LogErrorFormat(this, "[{}] OfferWall CustomWallet does not exist. Call TryGetRewardDifference first",
                              TypeName());
        return false;
    };
    if (!wallet) return missing();
    // A reward still marked claimed has not been reset after its payment: the mirror would not move.
    if (!reward || reward->IsClaimed()) return false;

    const bool ownClaimer = !_CustomWalletRewardClaimer;
    // Without a configured claimer, one bound to this wallet is made for this call alone. The
    // configured one is shared between calls and stays on the last wallet it was set to, which is
    // why its target is compared each time.
    const Ref<CustomWalletRewardClaimer> claimer =
        ownClaimer ? New<CustomWalletRewardClaimer>(*wallet, false) : _CustomWalletRewardClaimer;
    // A claimer that already targets the mirror is ready as it is.
    if (!ownClaimer && claimer->TargetWalletID() != walletID && !claimer->TrySetWallet(walletID)) return missing();
    // The wallet claimer takes one currency at a time, so a reward of several is confirmed part by part.
    const bool confirmed = MultiRewardClaimer(claimer).TryClaim(*reward);
    // Only the temporary claimer is disposed of; the configured one is needed again by later
    // calls.
    if (ownClaimer) claimer->Dispose();
    return confirmed;
}

void AOfferWallManager::OnFirstFrame() {
    AServiceManager::OnFirstFrame();
    if (_AllowAsyncCreditUpdates) RegisterCreditUpdateCallback();
}

void AOfferWallManager::SetAllowAsyncCreditUpdates(bool allow) {
    // An unchanged value returns early, so setting the same value twice neither adds a second
    // listener nor starts a second wait.
    if (allow == _AllowAsyncCreditUpdates) return;
    _AllowAsyncCreditUpdates = allow;
    allow ? RegisterCreditUpdateCallback() : UnregisterCreditUpdateCallback();
}

// The ads service may not exist yet, so the listener is added once it does. The flag allows one
// pending wait at a time: switching off and on again during the wait still leads to a single
// listener. It is set before Then, so a callback that runs at once can clear it.
void AOfferWallManager::RegisterCreditUpdateCallback() {
    if (_waitingForAds) return;
    _waitingForAds = true;
    AGame::WhenService<IAds>()->Then(this, [this](const Weak<IAds>& ads) { RegisterCreditUpdateCallback(ads); });
}

void AOfferWallManager::RegisterCreditUpdateCallback(Weak<IAds> ads) {
    _waitingForAds = false;
    // The setting is read again because it may have been switched off during the wait, when there
    // was no listener yet for UnregisterCreditUpdateCallback to remove.
    if (ads && _AllowAsyncCreditUpdates)
        ads->OnOfferWallCurrencyChangeSignal.AddListener(this, &AOfferWallManager::OnOfferWallCurrencyChange);
}

void AOfferWallManager::UnregisterCreditUpdateCallback() {
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>())
        ads->OnOfferWallCurrencyChangeSignal.RemoveListener(this, &AOfferWallManager::OnOfferWallCurrencyChange);
}

// The wallet id travels on to the claim, so the difference is taken from and confirmed against the
// same mirror. An empty report gets through with a null reward, which TryClaimReward turns away.
void AOfferWallManager::OnOfferWallCurrencyChange(const OfferWallCurrencyUpdates& updates,
                                                  const std::string& customWalletID) {
    Ref<IRewardInstance> reward;
    if (TryGetRewardDifference(&updates, reward, customWalletID)) OnRewardReceived(reward, customWalletID);
}

// The framework's claim flow.

MultiRewardClaimer* OfferWallManager::TryGetTargetWalletRewardClaimer() const {
    const Weak<IGlobalCurrencyClaimer> global = AGame::TryGetService<IGlobalCurrencyClaimer>();
    return global ? &global->SilentRewardClaimer() : nullptr;
}

// A failed payment returns before the mirror is touched, so the next report finds the same
// difference. After a payment the claimed mark is reset first, because the confirmation refuses a
// reward that still carries it.
bool OfferWallManager::TryClaimReward(const Ref<IRewardInstance>& reward, const std::string& customWalletID) {
    MultiRewardClaimer* claimer = TryGetTargetWalletRewardClaimer();
    if (!claimer) {
        Debug::LogErrorFormat(this, "[{}] OnCurrencyUpdateReceived() - IGlobalCurrencyClaimer Service not found",
                              TypeName());
        return false;
    }
    if (!reward || !claimer->TryClaim(*reward)) return false;
    RewardUtils::ResetClaimedState(reward);
    ConfirmRewardsAsClaimed(reward, customWalletID);
    return true;
}

// Nothing is shown unless the claim went through. The window, when one is set, takes the place of
// the flight animation.
void OfferWallManager::OnRewardReceived(const Ref<IRewardInstance>& reward, const std::string& customWalletID) {
    if (!TryClaimReward(reward, customWalletID)) return;
    if (!_ClaimRewardWindow) return AnimateClaimedCurrencies(reward, CLAIM_FLIGHT_START);
    if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>())
        windows->OpenWindowOnRoot(_ClaimRewardWindow, reward);
}

// Rewards without a mirror.

Ref<ACurrencyRewardInstance> OfferWallCurrencyExtensions::TryGetCurrencyRewardInstance(
    const OfferWallCurrencyUpdate& update, const IOfferWallManager& manager) {
    const Ref<ABaseCurrencyDefinition> currency = manager.TranslateId(update.CurrencyID);
    if (!currency) {
        // clang-format off
        Debug::LogErrorFormat(
            "[OfferWallCurrencyExtensions].ToReward - IOfferWallManager was unable to translate '{}' to CurrencyDefinition",
            update.CurrencyID);
        // clang-format on
        return nullptr;
    }
    return CreateCurrencyRewardInstance(currency, update.Change);
}

// Follows the result rules of TryGetRewardDifference: true only when every currency could be
// turned into a reward, a partial reward alongside false, and true with a null reward for an empty
// list. The manager is needed here only to translate the ids.
bool OfferWallCurrencyExtensions::TryGetReward(const OfferWallCurrencyUpdates* updates, Ref<IRewardInstance>& reward) {
    reward = nullptr;
    if (!updates) return false;
    const Weak<IOfferWallManager> manager = AGame::TryGetService<IOfferWallManager>();
    if (!manager) {
        Debug::LogError("[OfferWallCurrencyExtensions].ToReward - IOfferWallManager service not found");
        return false;
    }
    RewardList found;
    for (const OfferWallCurrencyUpdate& update : *updates) {
        if (Ref<ACurrencyRewardInstance> each = TryGetCurrencyRewardInstance(update, *manager))
            found.push_back(std::move(each));
    }
    const bool all = found.size() == updates->size();
    reward = Gathered(std::move(found));
    return all;
}

}  // namespace Korrin
