#pragma once

#include "Engine/Scene/Component.h"
#include "Korrin/UniversalOffers/IBaseOffer.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"

namespace Korrin {

/// AOfferHandler<> pays for offers of any kind; AOfferHandler<TOfferInstance> is one whose offers are
/// TOfferInstances.
template <class TOfferInstance = void>
class AOfferHandler;

class TypeSet;

/// Pays for the offers of the pricing types that it accepts. The offer service owns a list of them, asks the first
/// compatible one, and passes on what they signal. An attempt's callback is called at most once, perhaps before
/// TryPurchaseOffer returns; a handler that grants within the call may tell of it through OfferPurchased alone.
template <>
class AOfferHandler<> : public Component {
    REFLECTED(AOfferHandler);

public:
    /// Called once by the offer service when it loads.
    virtual void Initialize() {}
    /// Called once by the offer service when it goes.
    virtual void Disable() {}
    virtual bool IsCompatibleWith(const IBaseOffer* offer) const = 0;
    /// The base checks the offer alone: a missing, unavailable or incompatible one fails with Unknown. Without a
    /// context the attempt gets the default one.
    virtual void TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                                  const PurchaseCallback& resultCallback);
    /// The services that the handler needs, for the offer service's own list.
    virtual void PopulateDependencies(TypeSet& dependencies) const {}

    /// Availability, or the running purchase, changed: displays refresh.
    Signal<> StateChangedSignal;
    /// A purchase was granted. Listeners see the context before its final state is set.
    Signal<Ref<IBaseOffer>, Ref<PurchaseContext>> OfferPurchased;
    /// A purchase failed in a way that the offer service's listeners should hear of, after the caller has.
    Signal<Ref<IBaseOffer>, Ref<PurchaseContext>> OfferPurchaseFailed;

protected:
    /// Generates the offer's reward, keeps it in the context, claims it, and answers once: with the context when it
    /// was granted, with none or a failed one when not. Handlers that grant in the game implement it.
    virtual void TryClaimReward(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                                const PurchaseCallback& onClaimed);

    void InvokeStateChanged() { StateChangedSignal.Dispatch(); }
    void InvokeOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
        OfferPurchased.Dispatch(offer, context);
    }
    void InvokeOfferPurchaseFailed(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
        OfferPurchaseFailed.Dispatch(offer, context);
    }

    static bool IsPricedAs(const IBaseOffer* offer, PricingType type) {
        return offer && offer->GetPricingType() == type;
    }
    /// Whether the wallet holds the single price and the list together, summed per currency.
    static bool CanAffordPrices(const IBaseOffer& offer);
    /// Takes the single price and the list, all or nothing; false, and an error, when that fell short.
    bool TrySpendPrices(const IBaseOffer& offer) const;
    /// The one place where a handler's type name is written into its log lines.
    std::string LogName() const;

    /// How a handler that pays within the game takes its price.
    enum class Payment { None, Variable, VirtualCurrency };
    /// The shared flow of the handlers that pay within the game: the base check, the funds, the claim, and only then
    /// the payment.
    void PurchaseWithinGame(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                            const PurchaseCallback& resultCallback, Payment payment);

private:
    void OnChecked(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                   const PurchaseCallback& resultCallback, Payment payment);
    void OnClaimed(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                   const Ref<PurchaseContext>& claimed, const PurchaseCallback& resultCallback, Payment payment);
    static bool CanPay(const IBaseOffer& offer, Payment payment);
    void Pay(const IBaseOffer& offer, Payment payment) const;
};

/// A handler whose offers are TOfferInstances, whichever flow it pays with, so that a display or the offer service can
/// find one that takes its offers. The untyped base is virtual: the advert and store handlers keep their flows in
/// untyped classes of their own, and their typed forms are handlers of this kind too.
template <class TOfferInstance>
class AOfferHandler : public virtual AOfferHandler<> {
protected:
    /// Null when the offer is not a TOfferInstance (or is null).
    static Ref<TOfferInstance> TryCastOffer(const Ref<IBaseOffer>& offer) { return Cast<TOfferInstance>(offer); }
};

/// Gives Free offers away.
template <class TOfferInstance>
class AFreeCurrencyOfferHandler : public AOfferHandler<TOfferInstance> {
public:
    bool IsCompatibleWith(const IBaseOffer* offer) const override {
        return AOfferHandler<>::IsPricedAs(offer, PricingType::Free);
    }
    void TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                          const PurchaseCallback& resultCallback) override {
        this->PurchaseWithinGame(offer, std::move(context), resultCallback, AOfferHandler<>::Payment::None);
    }

protected:
    void TryClaimReward(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                        const PurchaseCallback& onClaimed) override = 0;
};

/// Sells Variable offers for units of their int variable.
template <class TOfferInstance>
class AVariableOfferHandler : public AOfferHandler<TOfferInstance> {
public:
    bool IsCompatibleWith(const IBaseOffer* offer) const override {
        return AOfferHandler<>::IsPricedAs(offer, PricingType::Variable);
    }
    void TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                          const PurchaseCallback& resultCallback) override {
        this->PurchaseWithinGame(offer, std::move(context), resultCallback, AOfferHandler<>::Payment::Variable);
    }

protected:
    void TryClaimReward(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                        const PurchaseCallback& onClaimed) override = 0;
};

/// Sells VirtualCurrency offers. A shortfall is also raised as OfferPurchaseFailed, so that the game can offer the
/// missing currency.
template <class TOfferInstance>
class AVirtualCurrencyOfferHandler : public AOfferHandler<TOfferInstance> {
public:
    bool IsCompatibleWith(const IBaseOffer* offer) const override {
        return AOfferHandler<>::IsPricedAs(offer, PricingType::VirtualCurrency);
    }
    void TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                          const PurchaseCallback& resultCallback) override {
        this->PurchaseWithinGame(offer, std::move(context), resultCallback, AOfferHandler<>::Payment::VirtualCurrency);
    }

protected:
    void TryClaimReward(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                        const PurchaseCallback& onClaimed) override = 0;
};

}  // namespace Korrin
