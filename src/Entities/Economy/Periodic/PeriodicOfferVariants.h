#pragma once

#include "Entities/Economy/OfferDefinition.h"
#include "Korrin/UniversalOffers/Periodic/APeriodicOfferSelectorDefinitionProvider.h"

namespace Korrin {
class CurrencyDefinitionRegenInt;
}

namespace Entities {

class StageInstance;
class WorldManager;

/// A step of the game's rotating offer: what it pays and how it changes the rotating offer's look. Its offer may change
/// price while it is on sale (the energy of the current stage); it says so through OnOfferChangedEvent.
class IPeriodicOfferVariant : public virtual IBasePeriodicOfferVariant<Economy::IOfferDefinition> {
public:
    virtual Ref<ARewardGenerator> RewardGenerator() const = 0;
    /// Null for no change of look.
    virtual const SimpleOfferVisualBundleOverride* VisualBundleOverride() const = 0;
    virtual Signal<>& OnOfferChangedEvent() = 0;

    /// The template's offer with the step's id, price and reward, the template's claim, timer and availability, and
    /// the template's look changed by the step's; its first purchase does not pay double.
    static Ref<Entities::OfferDefinition> GetOverrideCopy(const Ref<Economy::IOfferDefinition>& offerTemplate,
                                                          const IPeriodicOfferVariant& variant);

protected:
    /// Gives the step's doubling of a first purchase to its offer. A doubling step's own look (not the merged one: the
    /// rotating offer's badge belongs to no one step) has its first-time badge follow the step's id.
    static void CopyDoubleFirstPurchase(const Ref<Entities::OfferDefinition>& offer,
                                        const IPeriodicOfferVariant& variant, bool doubleFirstPurchase);
};

/// A step with an authored price and a number of uses a period.
class PeriodicOfferVariant final : public ABasePeriodicOfferVariant<Economy::IOfferDefinition>,
                                   public IPeriodicOfferVariant {
    REFLECTED(PeriodicOfferVariant);

public:
    Ref<ARewardGenerator> RewardGenerator() const override { return _RewardGenerator; }
    const SimpleOfferVisualBundleOverride* VisualBundleOverride() const override { return _VisualBundleOverride.Get(); }
    Signal<>& OnOfferChangedEvent() override { return _onOfferChanged; }

protected:
    using ABasePeriodicOfferVariant<Economy::IOfferDefinition>::CreateOfferDefinition;
    Ref<Economy::IOfferDefinition> CreateOfferDefinition(const Ref<Economy::IOfferDefinition>& offerTemplate) override;

private:
    Ref<ARewardGenerator> _RewardGenerator;
    Ref<SimpleOfferVisualBundleOverride> _VisualBundleOverride;
    bool _DoubleFirstPurchase = false;
    Signal<> _onOfferChanged;
};

/// A step paid in a refilling currency (tickets) and further fixed amounts, used as often as there are tickets: its
/// uses are the ticket balance, its limit the tickets' maximum. At the end of a period the tickets refill.
class RegenCurrencyPeriodicOfferVariant final : public AOfferVariant<Economy::IOfferDefinition>,
                                                public IPeriodicOfferVariant {
    REFLECTED(RegenCurrencyPeriodicOfferVariant);

public:
    int UsageCountLimit() const override;
    /// Built once.
    const PricingData& GetPricingData() const override;
    /// The ticket balance, whatever the count; 0 without the currency or its pocket.
    int GetRemainingUsagesCount(int currentPurchaseCount) const override;
    Ref<ARewardGenerator> RewardGenerator() const override { return _RewardGenerator; }
    const SimpleOfferVisualBundleOverride* VisualBundleOverride() const override { return _VisualBundleOverride.Get(); }
    Signal<>& OnOfferChangedEvent() override { return _onOfferChanged; }
    void Reset() override;

protected:
    using AOfferVariant<Economy::IOfferDefinition>::CreateOfferDefinition;
    Ref<Economy::IOfferDefinition> CreateOfferDefinition(const Ref<Economy::IOfferDefinition>& offerTemplate) override;

private:
    Ref<CurrencyDefinitionRegenInt> _LinkedRegenCurrency;
    int _Price = 1;
    std::vector<CurrencyAmountField> _AdditionalCurrencies;
    Ref<ARewardGenerator> _RewardGenerator;
    Ref<SimpleOfferVisualBundleOverride> _VisualBundleOverride;
    bool _DoubleFirstPurchase = false;
    mutable std::optional<PricingData> _pricingDataCache;
    Signal<> _onOfferChanged;
};

/// A ticket-priced step whose further amounts a subclass fills in. Without a ticket currency it has no limit of uses.
class ARegenCurrencyPeriodicOfferVariant : public AOfferVariant<Economy::IOfferDefinition>,
                                           public IPeriodicOfferVariant {
    REFLECTED(ARegenCurrencyPeriodicOfferVariant);

public:
    /// What a step without a ticket currency, or whose pocket is missing, has left.
    static constexpr int UNLIMITED_USAGES = 99999;

    void Reset() override;
    Ref<ARewardGenerator> RewardGenerator() const override { return _RewardGenerator; }
    const SimpleOfferVisualBundleOverride* VisualBundleOverride() const override { return _VisualBundleOverride.Get(); }
    int UsageCountLimit() const override;
    /// Built on first use, then changed in place.
    const PricingData& GetPricingData() const override;
    int GetRemainingUsagesCount(int currentPurchaseCount) const override;
    /// Appends the amounts beyond the tickets, and returns the list.
    virtual std::vector<CurrencyAmountField>& FillAdditionalCurrencies(
        std::vector<CurrencyAmountField>& destList) const = 0;
    /// The tickets, then the rest.
    void UpdatePrices(std::vector<CurrencyAmountField>& prices) const;

protected:
    using AOfferVariant<Economy::IOfferDefinition>::CreateOfferDefinition;
    Ref<Economy::IOfferDefinition> CreateOfferDefinition(const Ref<Economy::IOfferDefinition>& offerTemplate) override;
    /// None until the prices are first asked for.
    const std::optional<PricingData>& PricingDataCache() const { return _pricingDataCache; }
    /// Empties the price list and fills it again, in the cache and in the step's offer.
    void RefreshPrices();

private:
    Ref<CurrencyDefinitionRegenInt> _LinkedRegenCurrency;
    int _Price = 1;
    Ref<ARewardGenerator> _RewardGenerator;
    Ref<SimpleOfferVisualBundleOverride> _VisualBundleOverride;
    bool _DoubleFirstPurchase = false;
    mutable std::optional<PricingData> _pricingDataCache;
};

/// A ticket-priced step that also costs energy, as much as the stage it plays.
class ARegenAndEnergyPeriodicOfferVariant : public ARegenCurrencyPeriodicOfferVariant {
    REFLECTED(ARegenAndEnergyPeriodicOfferVariant);

public:
    const Ref<ABaseCurrencyDefinition>& EnergyCurrency() const { return _EnergyCurrency; }
    Signal<>& OnOfferChangedEvent() override { return _onOfferChanged; }
    /// Throws without an energy currency, which is an authoring error.
    virtual CurrencyAmount GetEnergyCost(const StageInstance* stage) const = 0;
    /// The price follows the stage: refilled in place, then announced.
    void HandleOfferChanged();

private:
    Ref<ABaseCurrencyDefinition> _EnergyCurrency;
    Signal<> _onOfferChanged;
};

/// The quick match's step: tickets and the current stage's energy.
class RegenAndEnergyPeriodicOfferVariant final : public ARegenAndEnergyPeriodicOfferVariant {
    REFLECTED(RegenAndEnergyPeriodicOfferVariant);

public:
    void Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) override;
    void Disable() override;
    /// A campaign stage's energy cost; nothing for any other stage.
    CurrencyAmount GetEnergyCost(const StageInstance* stage) const override;
    std::vector<CurrencyAmountField>& FillAdditionalCurrencies(
        std::vector<CurrencyAmountField>& destList) const override;

private:
    void OnWorldManager(Weak<WorldManager> worldManager);

    Weak<WorldManager> _worldManager;
};

}  // namespace Entities
