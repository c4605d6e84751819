#pragma once

#include <functional>

#include "Korrin/UniversalOffers/IBaseOffer.h"

namespace Korrin {

/// Says whether an offer can be had now.
using OfferAvailabilityFunc = std::function<bool()>;

/// The common base of the offers that providers build at run time.
class ABaseOfferDefinition : public virtual IBaseOffer {
public:
    /// Without pricing the offer is Undefined: not for sale.
    explicit ABaseOfferDefinition(std::string offerID, std::optional<PricingData> pricing = std::nullopt,
                                  OfferAvailabilityFunc availability = nullptr)
        : _offerID(std::move(offerID)),
          _pricingData(pricing ? std::move(*pricing) : PricingData()),
          BaseAvailabilityFunc(std::move(availability)) {}

    std::string OfferID() const override { return _offerID; }
    PricingType GetPricingType() const override { return _pricingData.GetPricingType(); }
    ProductID GetProductID() const override { return _pricingData.GetProductID(); }
    [[deprecated("Use Prices instead")]] CurrencyAmount Price() const override { return _pricingData.Price(); }
    std::vector<CurrencyAmount> Prices() const override { return _pricingData.Prices(); }
    const PricingData& GetPricingData() const override { return _pricingData; }
    Signal<>& OnStateChangedSignal() override { return _onStateChangedSignal; }
    /// The availability callback's answer; true without one.
    bool IsAvailable() const override { return !BaseAvailabilityFunc || BaseAvailabilityFunc(); }
    /// For a maker whose price follows the game (the energy of the current stage): the same offer, priced anew.
    void SetPricingData(PricingData pricing) { _pricingData = std::move(pricing); }

private:
    std::string _offerID;
    PricingData _pricingData;
    Signal<> _onStateChangedSignal;

public:
    /// A derived offer or its maker may read or replace it.
    OfferAvailabilityFunc BaseAvailabilityFunc;
};

}  // namespace Korrin
