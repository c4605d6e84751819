#pragma once

#include "Korrin/UniversalOffers/Sales/SaleVariants.h"

namespace Korrin {

/// The provider of one base offer and its sales. It describes the base offer's pricing as an offer itself; its
/// current offer is the first live sale's, in list order, or else the base offer.
class AOfferDefinitionProvider : public APresetOfferDefinitionProvider, public virtual IBaseOffer {
    REFLECTED(AOfferDefinitionProvider);

public:
    // The typed lookups stay in view beside the overrides.
    using ABaseOfferDefinitionProvider::PopulateAllOffers;
    using ABaseOfferDefinitionProvider::TryGetOffer;
    using ABaseOfferDefinitionProvider::TryGetOfferByProductID;

    std::string OfferID() const override { return APresetOfferDefinitionProvider::OfferID(); }
    PricingType GetPricingType() const override { return _PricingData.GetPricingType(); }
    ProductID GetProductID() const override { return _PricingData.GetProductID(); }
    [[deprecated("Use Prices instead")]] CurrencyAmount Price() const override { return _PricingData.Price(); }
    std::vector<CurrencyAmount> Prices() const override { return _PricingData.Prices(); }
    const PricingData& GetPricingData() const override { return _PricingData; }
    Signal<>& OnStateChangedSignal() override { return APresetOfferDefinitionProvider::OnStateChangedSignal(); }
    bool IsAvailable() const override { return APresetOfferDefinitionProvider::IsAvailable(); }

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
    virtual Ref<IBaseOffer> CreateBaseDefinition() = 0;
    Ref<IBaseOffer> GetOfferTemplate() override { return _baseOfferDefinition; }
    void InitializePreset(ABaseOfferVariant& variant, const Ref<IBaseOffer>& offerTemplate,
                          ABaseOfferDefinitionProvider& provider) override;
    void DisablePreset(ABaseOfferVariant& variant) override;

private:
    void OnSaleStateChanged() { DispatchStateChanged(); }

    PricingData _PricingData;
    Ref<IBaseOffer> _baseOfferDefinition;
};

}  // namespace Korrin
