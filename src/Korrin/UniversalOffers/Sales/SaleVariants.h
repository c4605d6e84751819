#pragma once

#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Timer/ITimerListener.h"
#include "Korrin/UniversalOffers/Definitions/OfferVariants.h"

namespace Korrin {

class TimerHandler;

/// A variant that replaces its provider's base offer while it is live.
template <>
class IBaseSaleVariant<> : public virtual Object {
public:
    /// Live now.
    virtual bool IsAvailable() const = 0;
    virtual const PricingData& GetPricingData() const = 0;
    /// The timer whose remaining time is the sale's; empty for a sale without one.
    virtual std::string DurationTimerID() const = 0;
    /// The sale may have turned on or off.
    virtual Signal<>& StateChanged() = 0;
    /// One line for the authoring tools.
    virtual std::string GetSummary() const = 0;
};

/// A sale whose offers are TDefinitions.
template <class TDefinition>
class IBaseSaleVariant : public virtual IBaseSaleVariant<>, public virtual IBaseOfferVariant<TDefinition> {};

/// A sale with an authored id and price.
template <>
class ASaleVariant<> : public virtual AOfferVariant<>, public virtual IBaseSaleVariant<> {
    REFLECTED(ASaleVariant);

public:
    const PricingData& GetPricingData() const override { return _PricingData; }
    Signal<>& StateChanged() override { return _stateChanged; }

protected:
    /// An enabled handler of the timer, which nobody listens to yet.
    static Ref<TimerHandler> FollowTimer(const std::string& id);
    /// Whether a timer service is there to keep the sale's state.
    static bool HasTimerService();
    void OnTimerState(TimerState state);

private:
    PricingData _PricingData;
    Signal<> _stateChanged;
};

/// Live once, between two dates of the timer service's local clock (both ends excluded). A timer that expires at the
/// end date keeps the state across restarts.
template <>
class AOneTimeSaleVariant<> : public virtual ASaleVariant<> {
    REFLECTED(AOneTimeSaleVariant);

public:
    bool IsAvailable() const override;
    std::string DurationTimerID() const override { return OfferID() + "_Duration"; }
    std::string GetSummary() const override;

    void Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) override;
    void Disable() override;
    void Reset() override;

private:
    UDateTime _StartDate;
    UDateTime _EndDate;
    Ref<TimerHandler> _timer;
};

/// Live for the first Duration of every cycle of length Cooldown counted from the start date, until the end date. A
/// live window that began before the end date runs to its own end.
template <>
class APeriodicSaleVariant<> : public virtual ASaleVariant<> {
    REFLECTED(APeriodicSaleVariant);

public:
    bool IsAvailable() const override;
    std::string DurationTimerID() const override { return OfferID() + "_Duration"; }
    std::string CooldownTimerID() const { return OfferID() + "_Cooldown"; }
    std::string GetSummary() const override;

    void Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) override;
    void Disable() override;
    void Reset() override;

private:
    void Listen(bool listen);

    UDateTime _StartDate;
    UDateTime _EndDate;
    UTimeSpan _Duration = TimeSpan::FromDays(2);
    UTimeSpan _Cooldown = TimeSpan::FromDays(7);
    Ref<TimerHandler> _durationTimer;
    Ref<TimerHandler> _cooldownTimer;
};

/// A sale with an authored id and price whose offers are TDefinitions.
template <class TDefinition>
class ASaleVariant : public virtual ASaleVariant<>,
                     public AOfferVariant<TDefinition>,
                     public virtual IBaseSaleVariant<TDefinition> {};

/// A one-time sale whose offers are TDefinitions.
template <class TDefinition>
class AOneTimeSaleVariant : public AOneTimeSaleVariant<>, public ASaleVariant<TDefinition> {
public:
    using AOneTimeSaleVariant<>::Enable;
    void Enable(const std::string& baseOfferID, const Ref<TDefinition>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) {
        ABaseOfferVariant<TDefinition>::Enable(baseOfferID, offerTemplate, provider);
    }
};

/// A periodic sale whose offers are TDefinitions.
template <class TDefinition>
class APeriodicSaleVariant : public APeriodicSaleVariant<>, public ASaleVariant<TDefinition> {
public:
    using APeriodicSaleVariant<>::Enable;
    void Enable(const std::string& baseOfferID, const Ref<TDefinition>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) {
        ABaseOfferVariant<TDefinition>::Enable(baseOfferID, offerTemplate, provider);
    }
};

}  // namespace Korrin
