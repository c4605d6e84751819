#pragma once

#include <string>
#include <vector>

#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Purchasing/StoreProduct.h"

namespace Korrin {

class IPurchasingHistoryTracker;
class IPurchasingManager;
class PlayerPrefsStringListVariable;

/// Reports every delivered purchase, restored and redelivered ones too, as "purchase_completed".
class PurchasingAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(PurchasingAnalyticsModule);

public:
    static constexpr std::string_view EVENT_PURCHASE_COMPLETED = "purchase_completed";
    static constexpr std::string_view PARAM_PRODUCT_ID = "product_id";

    /// Hears the purchasing service from when it registers, or at once when it already has.
    void RegisterListeners() override;

protected:
    void OnDestroy() override;

private:
    void Subscribe(const Weak<IPurchasingManager>& purchasing);
    void OnPurchaseCompeted(const Ref<StoreProduct>& product, bool purchased, bool consumed,
                            PurchaseFailureReason reason);
};

/// Met once the player has bought anything. It hears purchases from the moment the history comes, however early it
/// is asked.
class HasPlayerMadeIAPCondition final : public ABoolRequirement {
    REFLECTED(HasPlayerMadeIAPCondition);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;
    bool GetValue() const override;

private:
    void OnTracker(const Weak<IPurchasingHistoryTracker>& tracker);
    void OnProductPurchased() { DispatchStateChanged(); }

    bool _listening = false;
};

/// Which purchases were started on this device, so that a claim can be told apart from a restore.
class ILocallyInitiatedPurchases : public virtual IService {
public:
    Signal<const Ref<StoreProduct>&> OnLocallyInitializedPurchaseClaimed;
    Signal<const Ref<StoreProduct>&> OnRestorePurchaseClaimed;

    virtual bool IsLocallyInitiatedPurchase(const std::string& productID) const = 0;
    bool IsLocallyInitiatedPurchase(const StoreProduct& product) const {
        return IsLocallyInitiatedPurchase(product.ID);
    }
};

/// Keeps, in the preferences, one entry for each purchase started here and not yet claimed or failed.
class LocallyInitiatedPurchasesTracker final : public AService<ILocallyInitiatedPurchases>,
                                               public ILocallyInitiatedPurchases {
    REFLECTED(LocallyInitiatedPurchasesTracker);

public:
    bool IsLocallyInitiatedPurchase(const std::string& productID) const override;

protected:
    /// Registers once the purchasing service is there to be heard, not when it wakes.
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnPurchasing(const Weak<IPurchasingManager>& purchasing);
    void OnInitiating(const std::string& productID);
    void OnResult(const Ref<StoreProduct>& product, bool purchased, bool consumed, PurchaseFailureReason reason);
    void OnClaimed(const Ref<StoreProduct>& product);
    bool RemoveOne(const std::string& productID);

    Ref<PlayerPrefsStringListVariable> _PurchaseIDs;
};

/// One currency's tax, in percent.
struct TaxCut {
    REFLECTED_STRUCT(TaxCut);

    std::string _CurrencyIsoCode;
    float _Cut = 0;
};

/// Turns a store price into what the game earns from it.
class IAPChargesDefinition final : public EnhancedDataAsset {
    REFLECTED(IAPChargesDefinition);

public:
    /// Less the store's cut and the first tax of that currency, if any.
    double GetPriceWithoutCharges(double price, const std::string& currencyISOCode) const;

private:
    float _AppStoreCut = 30;
    float _GooglePlayCut = 30;
    std::vector<TaxCut> _TaxCuts;
};

}  // namespace Korrin
