#pragma once

#include "Korrin/UniversalOffers/Sales/SaleVariants.h"

namespace Korrin {

/// The provider of one base offer and its sales. It describes the base offer's pricing as an offer itself; its
/// current offer is the first live sale's, in list order, or else the base offer.
template <>
class AOfferDefinitionProvider<> : public virtual APresetOfferDefinitionProvider<>, public virtual IBaseOffer {
    REFLECTED(AOfferDefinitionProvider);

public:
    // The typed lookups stay in view beside the overrides.
    using ABaseOfferDefinitionProvider<>::PopulateAllOffers;
    using ABaseOfferDefinitionProvider<>::TryGetOffer;
    using ABaseOfferDefinitionProvider<>::TryGetOfferByProductID;

    std::string OfferID() const override { return APresetOfferDefinitionProvider<>::OfferID(); }
    PricingType GetPricingType() const override { return _PricingData.GetPricingType(); }
    ProductID GetProductID() const override { return _PricingData.GetProductID(); }
    [[deprecated("Use Prices instead")]] CurrencyAmount Price() const override { return _PricingData.Price(); }
    std::vector<CurrencyAmount> Prices() const override { return _PricingData.Prices(); }
    const PricingData& GetPricingData() const override { return _PricingData; }
    Signal<>& OnStateChangedSignal() override { return APresetOfferDefinitionProvider<>::OnStateChangedSignal(); }
    bool IsAvailable() const override { return APresetOfferDefinitionProvider<>::IsAvailable(); }

    bool ContainsOffer(const std::string& offerID) const override;
    bool ContainsProduct(const std::string& productID) const override;
    void PopulateAllOffers(std::vector<Ref<IBaseOffer>>& results, const OfferFilter& filter) const override;
    Ref<IBaseOffer> TryGetOfferByProductID(const std::string& productID, const OfferFilter& filter) const override;
    Ref<IBaseOffer> TryGetOffer(const std::string& offerID, const OfferFilter& filter) const override;
    void Initialize(OfferManager* manager) override;
    void Reset() override;
    Ref<IBaseOffer> GetCurrentBaseOffer() const override;

    const Ref<IBaseOffer>& BaseOfferDefinition() const { return _baseOfferDefinition; }

protected:
    /// The base offer, bearing the provider's OfferID; built at Initialize and again at Reset.
    virtual Ref<IBaseOffer> CreateBaseOffer() = 0;
    Ref<IBaseOffer> GetBaseOfferTemplate() override { return _baseOfferDefinition; }
    void InitializePreset(ABaseOfferVariant<>& variant, const Ref<IBaseOffer>& offerTemplate,
                          ABaseOfferDefinitionProvider<>& provider) override;
    void DisablePreset(ABaseOfferVariant<>& variant) override;

private:
    void OnSaleStateChanged() { DispatchStateChanged(); }

    PricingData _PricingData;
    Ref<IBaseOffer> _baseOfferDefinition;
};

/// A provider of one base offer and its sales whose offers are TDefinitions and whose sales are TVariants (an
/// IBaseSaleVariant<TDefinition> or a kind of one).
template <class TDefinition, class TVariant>
class AOfferDefinitionProvider : public AOfferDefinitionProvider<>,
                                 public APresetOfferDefinitionProvider<TDefinition, TVariant> {
    static_assert(std::is_base_of_v<IBaseSaleVariant<TDefinition>, TVariant>);

public:
    /// The first live sale's offer, or else the base offer.
    Ref<TDefinition> GetCurrentOffer() const override {
        return Cast<TDefinition>(AOfferDefinitionProvider<>::GetCurrentBaseOffer());
    }
    Ref<IBaseOffer> GetCurrentBaseOffer() const override { return AOfferDefinitionProvider<>::GetCurrentBaseOffer(); }
    /// Built at Initialize and again at Reset; null before.
    Ref<TDefinition> BaseOfferDefinition() const {
        return Cast<TDefinition>(AOfferDefinitionProvider<>::BaseOfferDefinition());
    }
    /// The present sales that are TVariants, in list order.
    using APresetOfferDefinitionProvider<TDefinition, TVariant>::Variants;

protected:
    /// The base offer, bearing the provider's OfferID.
    virtual Ref<TDefinition> CreateBaseDefinition() = 0;
    Ref<IBaseOffer> CreateBaseOffer() final { return CreateBaseDefinition(); }
    /// The base offer, which every sale copies.
    Ref<TDefinition> GetOfferTemplate() override { return BaseOfferDefinition(); }

    // The sales' listening is the untyped provider's.
    Ref<IBaseOffer> GetBaseOfferTemplate() override { return AOfferDefinitionProvider<>::GetBaseOfferTemplate(); }
    void InitializePreset(ABaseOfferVariant<>& variant, const Ref<IBaseOffer>& offerTemplate,
                          ABaseOfferDefinitionProvider<>& provider) override {
        AOfferDefinitionProvider<>::InitializePreset(variant, offerTemplate, provider);
    }
    void DisablePreset(ABaseOfferVariant<>& variant) override { AOfferDefinitionProvider<>::DisablePreset(variant); }
};

}  // namespace Korrin
