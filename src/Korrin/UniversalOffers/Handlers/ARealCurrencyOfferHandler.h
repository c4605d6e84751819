#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Purchasing/APurchaseListener.h"
#include "Korrin/UniversalOffers/Handlers/AOfferHandler.h"

namespace Korrin {

class IPurchasingManager;
class OfferDefinitionsTranslator;

/// Sells RealCurrency offers through the platform store, one purchase per product at a time. The caller hears Success
/// once the store purchase has started; the purchase listener grants it when the store delivers, and the handler
/// raises OfferPurchased when the purchasing service reports it claimed, also for purchases that it did not start.
class ABaseRealCurrencyOfferHandler : public virtual AOfferHandler<> {
    REFLECTED(ABaseRealCurrencyOfferHandler);

public:
    void Initialize() override;
    bool IsCompatibleWith(const IBaseOffer* offer) const override;
    void TryPurchaseOffer(const Ref<IBaseOffer>& offer, Ref<PurchaseContext> context,
                          const PurchaseCallback& resultCallback) override;

    /// The offer of the store purchase of that product that is under way; or null.
    Ref<IBaseOffer> TryGetOngoingPurchase(const std::string& productID) const;

protected:
    void OnDestroy() override;
    /// Whether the offer's reward could be granted now. The store is not asked to charge the player for what would
    /// stay undelivered, such as a pass's track that is unlocked already.
    virtual bool CanClaimReward(IBaseOffer&) const { return true; }

private:
    void OnChecked(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                   const PurchaseCallback& resultCallback);
    void OnPurchaseClaimed(const Ref<StoreProduct>& product);
    void OnPurchaseResult(const Ref<StoreProduct>& product, bool successful, bool consumed,
                          PurchaseFailureReason reason);
    void Unsubscribe();
    /// The first provider's offer sold as that product; or null.
    static Ref<IBaseOffer> TryGetOfferByProductID(const std::string& productID);

    OrderedMap<std::string, OfferData> _ongoingPurchases;
    Weak<IPurchasingManager> _purchasingManager;
};

/// The real-currency handler for offers of one kind.
template <class TOfferInstance>
class ARealCurrencyOfferHandler : public ABaseRealCurrencyOfferHandler, public AOfferHandler<TOfferInstance> {
public:
    /// The offer under way for that product when it is of this handler's kind; or null.
    Ref<TOfferInstance> TryGetOngoingPurchase(const std::string& productID) const {
        return Cast<TOfferInstance>(ABaseRealCurrencyOfferHandler::TryGetOngoingPurchase(productID));
    }
};

/// Owns the store products of every universal offer. When the store delivers one it finds the offer (the ongoing
/// purchase, else any provider's), prefers a cached instance of the same offer, and grants it; until that succeeds the
/// store keeps the purchase.
class ABaseOfferCollectionPurchaseListener : public APurchaseListener {
    REFLECTED(ABaseOfferCollectionPurchaseListener);

public:
    void OnPurchaseInitiated(const std::string&) override {}
    PurchaseProcessingResult ProcessPurchase(const Ref<StoreProduct>& product) override;
    void OnPurchaseFailed(const Ref<StoreProduct>&, PurchaseFailureReason) override {}
    bool IsListeningToId(const std::string& id) const override;

protected:
    /// Grants the offer; false leaves the purchase with the store.
    virtual bool ApplyPurchase(const Ref<IBaseOffer>& offer) = 0;
    virtual void OnProductClaimed(const Ref<StoreProduct>& product) {}
    /// Whether the listener grants offers of this kind.
    virtual bool IsOfKind(const IBaseOffer& offer) const = 0;
    static Weak<OfferDefinitionsTranslator> Translator();
    /// The offer being bought as that product; or null, with a warning.
    Ref<IBaseOffer> TryGetPurchase(const std::string& productID) const;

private:
    std::string LogName() const;
};

/// The listener for offers of one kind; the game's listener grants their rewards.
template <class TOffer>
class AOfferCollectionPurchaseListener : public ABaseOfferCollectionPurchaseListener {
protected:
    bool ApplyPurchase(const Ref<IBaseOffer>& offer) final { return ApplyPurchase(Cast<TOffer>(offer)); }
    virtual bool ApplyPurchase(const Ref<TOffer>& offer) = 0;
    bool IsOfKind(const IBaseOffer& offer) const final { return dynamic_cast<const TOffer*>(&offer) != nullptr; }
    /// The offer of this kind being bought as that product; or null, with a warning.
    Ref<TOffer> TryGetPurchase(const std::string& productID) const {
        return Cast<TOffer>(ABaseOfferCollectionPurchaseListener::TryGetPurchase(productID));
    }
};

}  // namespace Korrin
