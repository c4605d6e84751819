#pragma once

#include "Entities/Economy/Periodic/PeriodicOfferVariants.h"
#include "Korrin/CurrencySystem/CurrencyPocket.h"

namespace Korrin {
class GlobalNotificationHolder;
class ICurrencyManager;
class IRequirement;
}  // namespace Korrin

namespace Entities {

class LocalOfferManager;

/// The game's rotating offer: steps on sale one after the other, each as often as its uses allow, all over again
/// every period. Its offers share one look, one claim and the period's timer; a badge may say that the current step
/// can be had.
class PeriodicOfferSelectorDefinitionProvider final
    : public APeriodicOfferSelectorDefinitionProvider<Economy::IOfferDefinition, IPeriodicOfferVariant> {
    REFLECTED(PeriodicOfferSelectorDefinitionProvider);

public:
    /// 0 without a current step.
    int UsageCountLimitForCurrentVariant() const;
    /// The current step's uses left, after its purchases of this period; 0 without a current step.
    int RemainingUsagesForCurrentVariant() const;
    /// Purchases in this period of the step `variantID`: the rotation's own count, under its offer id (the provider's
    /// id, "_" and `variantID`). -1 without a game, 0 without the game's offer service. It takes a step's own id, where
    /// the base's operation of this name, which it hides, takes the step's offer id.
    int GetVariantPurchaseCount(const std::string& variantID) const;

    /// Purchases of any step in this period, kept by the game's offer service; -1 without a game, 0 without that
    /// service.
    int CurrentPurchaseCount() const override;
    /// Logs an error, and changes nothing, without the game's offer service.
    void SetCurrentPurchaseCount(int count) override;

    /// The current step can be had now, and paid for when it costs currency.
    virtual bool IsPurchasable() const;
    /// Sets the badge, when there is one.
    void UpdateNotification();

    void Initialize(OfferManager* manager) override;
    void Disable() override;

    const Ref<OfferVisualBundle>& VisualBundle() const { return _VisualBundle; }
    const Ref<IClaimMetaData>& ClaimMetaData() const { return _ClaimMetaData; }

    /// An offer bearing the provider's id and the period's timer, without a price or a reward, available as the
    /// function says.
    Ref<OfferDefinition> GetOfferTemplate(OfferAvailabilityFunc availabilityFunc) const;
    /// Available while the provider is.
    Ref<Economy::IOfferDefinition> GetOfferTemplate() override;
    /// Never available; shown when every step is used up.
    Ref<Economy::IOfferDefinition> GetUnavailableOfferTemplate() const override;

protected:
    void OnStateChanged() override { _lastOfferID = CurrentOfferID(); }

private:
    LocalOfferManager* LocalOffers() const;
    void OnCurrencyManager(Weak<ICurrencyManager> currencies);
    void OnVirtualCurrencyChange(CurrencyPocket& pocket, CurrencyChange change);
    void OnOfferPurchased(const Ref<IBaseOffer>&, const Ref<PurchaseContext>&) { UpdateNotification(); }
    void OnVariantChanged() { DispatchStateChanged(); }
    /// Each variant that can announce a change of its offer.
    template <class Visit>
    void ForEachChangingVariant(Visit visit) const;

    Ref<OfferVisualBundle> _VisualBundle;
    Ref<IClaimMetaData> _ClaimMetaData;
    Ref<GlobalNotificationHolder> _NotificationHolder;
    Ref<IRequirement> _NotificationRequirement;
    std::vector<PricingType> _NotifyWhenPricingType{PricingType::Free};

    Weak<OfferManager> _offerManager;
    Weak<ICurrencyManager> _currencyManager;
    mutable Ref<OfferDefinition> _unavailableOffer;
    std::string _lastOfferID;  ///< The current offer when the state was last announced.
};

}  // namespace Entities
