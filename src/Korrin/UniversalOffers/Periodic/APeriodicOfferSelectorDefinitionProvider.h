#pragma once

#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Timer/ITimerListener.h"
#include "Korrin/UniversalOffers/Definitions/OfferVariants.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"

namespace Korrin {

class ITimerManager;
class TimerHandler;

/// One step of a periodic offer, which may be bought so many times a period.
template <>
class IBasePeriodicOfferVariant<> : public virtual Object {
public:
    virtual int UsageCountLimit() const = 0;
    virtual const PricingData& GetPricingData() const = 0;
    /// Purchases left in this period after `currentPurchaseCount`.
    virtual int GetRemainingUsagesCount(int currentPurchaseCount) const = 0;
};

/// A step with an authored price and limit. A Variable-priced step is limited by its variable's value instead.
template <>
class ABasePeriodicOfferVariant<> : public virtual AOfferVariant<>, public virtual IBasePeriodicOfferVariant<> {
    REFLECTED(ABasePeriodicOfferVariant);

public:
    int UsageCountLimit() const override { return _UsageCountLimit; }
    const PricingData& GetPricingData() const override { return _PricingData; }
    int GetRemainingUsagesCount(int currentPurchaseCount) const override;

private:
    PricingData _PricingData;
    int _UsageCountLimit = 1;  ///< May be disabled if the offer has infinite usages.
};

/// A step whose offers are TDefinitions.
template <class TDefinition>
class IBasePeriodicOfferVariant : public virtual IBasePeriodicOfferVariant<>,
                                  public virtual IBaseOfferVariant<TDefinition> {};

/// A step with an authored price and limit whose offers are TDefinitions.
template <class TDefinition>
class ABasePeriodicOfferVariant : public ABasePeriodicOfferVariant<>,
                                  public AOfferVariant<TDefinition>,
                                  public virtual IBasePeriodicOfferVariant<TDefinition> {};

class IPeriodicOfferSelectorDefinitionProvider : public virtual Object {
public:
    virtual bool HasInfiniteOffers() const = 0;
};

/// Where the current step of a periodic offer stands.
struct PeriodicOfferUsages {
    int Current = 0;  ///< Purchases of the step in this period.
    int Remaining = 0;
    int Total = 0;
};

/// A ladder of offers that refills every period: the first step as often as its limit allows, then the next, and so
/// on; when the period ends every count goes back to zero. Periods are cycles of Duration counted from the start
/// date, or, without cyclical expiration, a cooldown that starts again at each purchase.
template <>
class APeriodicOfferSelectorDefinitionProvider<> : public virtual APresetOfferDefinitionProvider<>,
                                                   public IPeriodicOfferSelectorDefinitionProvider {
    REFLECTED(APeriodicOfferSelectorDefinitionProvider);

public:
    // The typed lookups stay in view beside the overrides.
    using ABaseOfferDefinitionProvider<>::PopulateAllOffers;
    using ABaseOfferDefinitionProvider<>::TryGetOffer;
    using ABaseOfferDefinitionProvider<>::TryGetOfferByProductID;

    /// The last step stays on sale without limit once the others are used up.
    bool HasInfiniteOffers() const override { return _UseInfiniteOffers; }
    /// Purchases of any step in this period, kept by the concrete provider.
    virtual int CurrentPurchaseCount() const = 0;
    virtual void SetCurrentPurchaseCount(int count) = 0;

    bool ContainsProduct(const std::string& productID) const override;
    Ref<IBaseOffer> TryGetOfferByProductID(const std::string& productID, const OfferFilter& filter) const override;
    /// The current step's offer, or the unavailable template when none can be bought.
    Ref<IBaseOffer> GetCurrentBaseOffer() const override;
    void Initialize(OfferManager* manager) override;
    void Disable() override;
    void Reset() override;

    std::string ExpirationTimerID() const { return OfferID() + "_Expiration"; }
    DateTime CyclesStartDate() const { return _CyclesStartDate; }
    int TotalUsagesCountLimit() const;
    int RemainingUsagesCountLimit() const;
    /// Null when no step can be bought.
    const ABaseOfferVariant<>* TryGetCurrentVariant() const;
    int GetVariantPurchaseCount(const std::string& variantOfferID) const;
    std::optional<PeriodicOfferUsages> TryGetCurrentVariantUsages() const;
    /// Starts the period over: every count to zero, and in cyclical mode the timer to the end of this cycle.
    void ResetCounter();

protected:
    /// An offer that is not available, shown when no step can be bought.
    virtual Ref<IBaseOffer> GetUnavailableBaseOfferTemplate() const = 0;
    virtual void OnOfferPurchase(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    void PlayModeEnded() override;

private:
    /// Each present variant that is a step, with its purchase count, until `visit` answers true.
    template <class Visit>
    bool AnyStep(Visit visit) const;
    void RestartTimer();
    void OnTimerState(TimerState state);

    UTimeSpan _Duration;
    bool _UseCyclicalExpiration = true;
    UDateTime _CyclesStartDate;
    bool _UseInfiniteOffers = false;  ///< If true, the last offer in the variants list will be offered infinitely.

    Ref<TimerHandler> _expirationTimer;
    Weak<ITimerManager> _timerManager;
    Weak<OfferManager> _offerManager;
};

/// A periodic selector whose offers are TDefinitions and whose steps are TVariants (an
/// IBasePeriodicOfferVariant<TDefinition> or a kind of one).
template <class TDefinition, class TVariant>
class APeriodicOfferSelectorDefinitionProvider : public APeriodicOfferSelectorDefinitionProvider<>,
                                                 public APresetOfferDefinitionProvider<TDefinition, TVariant> {
    static_assert(std::is_base_of_v<IBasePeriodicOfferVariant<TDefinition>, TVariant>);

public:
    /// The current step's offer, or the unavailable template when none can be bought.
    Ref<TDefinition> GetCurrentOffer() const override {
        return Cast<TDefinition>(APeriodicOfferSelectorDefinitionProvider<>::GetCurrentBaseOffer());
    }
    Ref<IBaseOffer> GetCurrentBaseOffer() const override {
        return APeriodicOfferSelectorDefinitionProvider<>::GetCurrentBaseOffer();
    }
    /// The present variants that are TVariants, in list order.
    using APresetOfferDefinitionProvider<TDefinition, TVariant>::Variants;
    /// Null when no step can be bought, or the current one is not a TVariant.
    const TVariant* TryGetCurrentVariant() const {
        return dynamic_cast<const TVariant*>(APeriodicOfferSelectorDefinitionProvider<>::TryGetCurrentVariant());
    }

protected:
    /// Asked anew for every variant; it bears the provider's OfferID.
    Ref<TDefinition> GetOfferTemplate() override = 0;
    /// An offer that is not available, shown when no step can be bought.
    virtual Ref<TDefinition> GetUnavailableOfferTemplate() const = 0;

    Ref<IBaseOffer> GetUnavailableBaseOfferTemplate() const final { return GetUnavailableOfferTemplate(); }
};

}  // namespace Korrin
