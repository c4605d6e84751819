/*
 * Carries a purchase that is paid within the game from the first check to the payment.
 * PurchaseWithinGame runs the base check, OnChecked tests the funds and hands over to the
 * handler's TryClaimReward, and OnClaimed takes the price, raises OfferPurchased and sets Success.
 * Callbacks join these steps, and one context travels along, collecting the state and the failure
 * reason. Funds are looked at before the claim but taken after it, so a failed claim costs
 * nothing.
 */
#include "Korrin/UniversalOffers/Handlers/AOfferHandler.h"

#include <optional>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Saving/DataContainers/ABasePersistentVariable.h"

namespace Korrin {

REFLECT(AOfferHandler<>, Component) {}

// Answers before it returns. An offer that passes leaves the context Pending, so a flow built on
// this check has to set the final state itself.
void AOfferHandler<>::TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                                       const PurchaseCallback& resultCallback) {
    if (!context) context = PurchaseContext::GetDefaultContext();
    context->SetState(PurchaseState::Pending);
    if (!offer || !offer->IsAvailable() || !IsCompatibleWith(offer.Get()))
        context->SetFailed(OfferPurchaseFailureReason::Unknown);
    resultCallback(context);
}

void AOfferHandler<>::TryClaimReward(const Ref<IBaseOffer>&, const Ref<PurchaseContext>&,
                                     const PurchaseCallback& onClaimed) {
    // OnClaimed reads a null context as a failed claim, so a flow that reaches this default ends
    // as failed and takes no price.
    onClaimed(nullptr);
}

std::string AOfferHandler<>::LogName() const {
    // Dereferencing makes typeid look at the dynamic type, so the log names the concrete handler
    // and not this base.
    return ShortTypeName(typeid(*this));
}

bool AOfferHandler<>::CanAffordPrices(const IBaseOffer& offer) {
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    const std::vector<CurrencyAmount> prices = offer.GetPricingData().AllPrices();
    // Tested before the wallet, so that an offer without prices stays affordable when there is no
    // currency service.
    if (prices.empty()) return true;
    return currencies && currencies->HasEnoughCurrencyTotal(prices);
}

bool AOfferHandler<>::TrySpendPrices(const IBaseOffer& offer) const {
    // An entry without a currency costs nothing, but it is an authoring mistake worth hearing of.
    for (const CurrencyAmount& price : offer.GetPricingData().Prices()) {
        if (!price) Debug::LogError("[" + LogName() + "] InvokeOfferPurchased() - Price in Prices is null!");
    }
    const std::vector<CurrencyAmount> prices = offer.GetPricingData().AllPrices();
    if (prices.empty()) return true;
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    if (currencies && currencies->TrySpendCurrency(prices, DirtyFlag::OnEndOfFrame)) return true;
    Debug::LogErrorFormat("[{}] Could not take the price of '{}' after granting it", LogName(), offer.OfferID());
    return false;
}

void AOfferHandler<>::PurchaseWithinGame(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                                         const PurchaseCallback& resultCallback, Payment payment) {
    // The qualified name bypasses virtual dispatch. A plain call would reach the override that
    // called PurchaseWithinGame, and recurse without end.
    AOfferHandler<>::TryPurchaseOffer(
        offer, std::move(context),
        PurchaseCallback(this, [this, offer, resultCallback, payment](const Ref<PurchaseContext>& c) {
            OnChecked(offer, c, resultCallback, payment);
        }));
}

void AOfferHandler<>::OnChecked(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                                const PurchaseCallback& resultCallback, Payment payment) {
    // Has to come before the offer is dereferenced, since a null offer arrives here as a failed
    // context.
    if (context->HasFailed()) return resultCallback(context);
    if (!CanPay(*offer, payment)) {
        context->SetFailed(OfferPurchaseFailureReason::InsufficientFunds);
        resultCallback(context);
        if (payment == Payment::VirtualCurrency) InvokeOfferPurchaseFailed(offer, context);
        return;
    }
    // Offer and context are captured by value, so the claim step may answer after this call has
    // returned.
    const PurchaseCallback continuation(
        this, [this, offer, context, resultCallback, payment](const Ref<PurchaseContext>& claimed) {
            OnClaimed(offer, context, claimed, resultCallback, payment);
        });
    TryClaimReward(offer, context, continuation);
}

void AOfferHandler<>::OnClaimed(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                                const Ref<PurchaseContext>& claimed, const PurchaseCallback& resultCallback,
                                Payment payment) {
    if (!claimed || claimed->HasFailed()) {
        Debug::LogErrorFormat("[PurchaseHandler] Unable to Apply reward for '{}'", offer->OfferID());
        // A claim step that named no reason leaves the one that says what went wrong.
        context->SetFailed(context->FailureReason() == OfferPurchaseFailureReason::None
                               ? OfferPurchaseFailureReason::ClaimingRewardFailed
                               : context->FailureReason());
        return resultCallback(context);
    }
    // The claim has succeeded by now, and the price is taken before listeners hear of the
    // purchase, so they see the balance after payment.
    Pay(*offer, payment);
    InvokeOfferPurchased(offer, context);
    context->SetState(PurchaseState::Success);
    resultCallback(context);
}

bool AOfferHandler<>::CanPay(const IBaseOffer& offer, Payment payment) {
    switch (payment) {
        case Payment::None: return true;
        case Payment::Variable: {
            const PricingData& pricing = offer.GetPricingData();
            // The exact price is enough: at a price of 30, a value of 30 passes and 29 does not.
            // Pricing without a variable cannot be paid.
            return pricing.Variable() && pricing.Variable()->GetValue() >= pricing.VariablePrice();
        }
        case Payment::VirtualCurrency: return CanAffordPrices(offer);
    }
    return false;
}

void AOfferHandler<>::Pay(const IBaseOffer& offer, Payment payment) const {
    switch (payment) {
        case Payment::None: return;
        case Payment::Variable: {
            const PricingData& pricing = offer.GetPricingData();
            if (!pricing.Variable()) return;
            AVariable<int>& variable = *pricing.Variable();
            // The value is read again here, so whatever the claim did to the variable counts. With
            // 50 at the check, a price of 20 and a claim that adds 5, 35 remain.
            const int remaining = variable.GetValue() - pricing.VariablePrice();
            // A price of 0 leaves the value as it was, and then nothing is written or marked
            // dirty.
            if (remaining != variable.GetValue()) SetValueAndDirty(variable, remaining, DirtyFlag::OnEndOfFrame);
            return;
        }
        case Payment::VirtualCurrency: {
            // The price of what is owned once has a key of its own in the wallet's ledger, so that the merge of two
            // installs that both bought it pays it once.
            std::optional<LedgerKey> once;
            if (offer.GetPricingData().BoughtOnce())
                once.emplace(AGame::TryGetService<ICurrencyManager>(), "offer:" + offer.OfferID());
            // The key is declared outside the condition so that it is still alive during this
            // call; it goes when the case is left.
            TrySpendPrices(offer);
            return;
        }
    }
}

}  // namespace Korrin
