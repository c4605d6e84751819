/*
 * Grants the currency bundle behind a purchased product. The base resolver finds the offer whose
 * id is the product's and passes it to ApplyReward, which checks for an earlier payment, makes
 * sure that the whole reward fits, claims it with or without a window and records the transaction.
 * The boolean travels back to the purchase listener: true lets the purchase finish, false leaves
 * it pending.
 */
#include "Korrin/Purchasing/PurchaseRewardResolvers.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Offers/IOfferManager.h"
#include "Korrin/Rewards/Claiming/GlobalCurrencyClaimer.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(ABundleRewardResolver, APurchaseRewardResolver) {}

REFLECT(GlobalCurrencyRewardResolver, ABundleRewardResolver) {
    FIELD(OpenClaimWindow);
    FIELD(ClaimWindowDefinition);
}

REFLECT(RewardlessPurchaseResolver, APurchaseRewardResolver) {}

bool ABundleRewardResolver::OnPurchaseComplete(const Ref<StoreProduct>& product) {
    const auto offers = AGame::TryGetService<IOfferManager>();
    if (!offers) {
        LogError(
            fmt::format("[{}] Unable to apply reward for '{}' - IOfferManager not found", TypeName(), product->ID));
        return false;
    }
    const Ref<IAPOfferDefinition> offer = offers->GetRealCurrencyOffer(product->ID);
    if (!offer) {
        LogError(
            fmt::format("[{}] Unable to apply reward for '{}' - offer definition not found", TypeName(), product->ID));
        return false;
    }
    return ApplyReward(*offer, product);
}

// True means that the purchase can be finished, not that something was granted just now: a
// transaction paid before also answers true.
bool GlobalCurrencyRewardResolver::ApplyReward(IAPOfferDefinition& offer, const Ref<StoreProduct>& product) {
    const auto currencyClaimer = AGame::TryGetService<IGlobalCurrencyClaimer>();
    if (!currencyClaimer) return LogError(fmt::format("[{}] IGlobalCurrencyClaimer is null", TypeName())), false;
    // A store delivers a purchase again until it hears that it was finished, also when the game stopped after
    // paying it; the wallets remember what they were paid, in the same write as the balances.
    const auto currencies = AGame::TryGetService<ICurrencyManager>();
    // If transaction T1 was recorded but the game stopped before the store heard of it, the next
    // delivery of T1 ends here, completed without a second claim.
    if (currencies && currencies->WasPurchasePaid(product->TransactionID)) {
        Log(fmt::format("[{}] '{}' ({}) was paid before", TypeName(), product->ID, product->TransactionID));
        return true;
    }
    // Without windows nothing is claimed, whatever the wallet holds.
    const auto rewards = AGame::TryGetService<IGlobalRewardClaimer>();
    if (OpenClaimWindow && (!AGame::IsServiceRegistered<WindowManager>() || !rewards)) {
        LogWarning(fmt::format("[{}] Unable to Apply reward for '{}' WindowManager service is unavailable", TypeName(),
                               product->ID));
        return false;
    }
    // Comes after the checks that can turn the purchase away for want of a service, and before the
    // claim that changes the balances.
    if (currencies) currencies->BeginPurchasePay(product->TransactionID);
    // Both ways of claiming return through this on success, so the transaction is recorded after
    // the claim and not when it fails.
    const auto paid = [&] {
        if (currencies) currencies->RecordPurchasePaid(product->TransactionID);
        return true;
    };
    const Ref<IRewardInstance> reward = offer.CreateOfferInstance(true)->RewardInstance();
    const auto notFullyClaimable = [&] {
        LogError(fmt::format("[{}] Unable to Apply reward for '{}' - not fully claimable", TypeName(), product->ID));
        return false;
    };
    // Asked before either way of claiming, so a bundle that fits only in part is refused whole and
    // stays pending.
    if (!reward || !currencyClaimer->CanBeFullyClaimed(*reward)) {
        if (OpenClaimWindow) LogError("[ClaimWindowController] Unable to claim all rewards");
        return notFullyClaimable();
    }

    // Without the window the currency claimer is used directly; the window path below goes through
    // the general reward claimer, whose presence was checked above.
    if (!OpenClaimWindow) return currencyClaimer->TryClaim(*reward) ? paid() : notFullyClaimable();

    const auto window = New<OpenWindowClaimMetaData>();
    window->SetClaimWindowOverride(ClaimWindowDefinition);
    if (rewards->TryClaim(*reward, window, true)) return paid();
    LogError("[ClaimWindowController] Unable to claim all rewards");
    return notFullyClaimable();
}

}  // namespace Korrin
