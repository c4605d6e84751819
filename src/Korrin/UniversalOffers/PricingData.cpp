#include "Korrin/UniversalOffers/PricingData.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Korrin {

REFLECT_STRUCT(PricingData) {
    FIELD(_PricingType).Json("Type");
    FIELD(_ProductID);
    // Stored as the text alone, as content writes it.
    type.Property(
            "Product", [](const PricingData& pricing) { return pricing._ProductID._ID; },
            [](PricingData& pricing, std::string id) { pricing._ProductID = ProductID(std::move(id)); })
        .WriteWhen(&PricingData::WritesProduct);
    FIELD(_Price).Json("Price").WriteWhen(&PricingData::WritesPrice);
    FIELD(_PriceList).Json("Prices").Replace();
    FIELD(_AdvertCount).Json("AdCount").WriteWhen(&PricingData::WritesAdvertCount);
    FIELD(_Variable).Json("Variable").WriteWhen(&PricingData::WritesVariable);
    FIELD(_VariablePrice).Json("VariablePrice").WriteWhen(&PricingData::WritesVariable);
    FIELD(_BoughtOnce);
}

namespace {

/// An amount as a payment reads it: whole currencies in whole units.
CurrencyAmount AsPaid(const CurrencyAmount& amount) {
    return amount.CopyWithValue(amount.GetValue<double>());
}

}  // namespace

PricingData::PricingData(Ref<AVariable<int>> variable, int price)
    : _PricingType(PricingType::Variable), _Variable(std::move(variable)), _VariablePrice(price) {}

CurrencyAmount PricingData::Price() const {
    return _Price ? AsPaid(*_Price) : CurrencyAmount();
}

std::vector<CurrencyAmount> PricingData::Prices() const {
    std::vector<CurrencyAmount> prices;
    prices.reserve(_PriceList.size());
    for (const CurrencyAmount& price : _PriceList) prices.push_back(AsPaid(price));
    return prices;
}

std::vector<CurrencyAmount> PricingData::AllPrices() const {
    std::vector<CurrencyAmount> prices = Prices();
    if (const CurrencyAmount single = Price()) prices.insert(prices.begin(), single);
    return prices;
}

bool PricingData::IsProduct(std::string_view productID) const {
    return _PricingType == PricingType::RealCurrency && _ProductID.ID() == productID;
}

PricingData PricingData::GetCopy(bool deepCopy) const {
    PricingData copy = *this;
    if (deepCopy) {
        copy._Price = _Price ? std::optional(AsPaid(*_Price)) : std::nullopt;
        copy._PriceList = Prices();
    }
    return copy;
}

// The advert-plus-currency price pays with both, so its stored form keeps both.
bool PricingData::WritesPrice() const {
    return _PricingType == PricingType::VirtualCurrency || _PricingType == PricingType::AdvertVirtualCurrency;
}

bool PricingData::WritesAdvertCount() const {
    return _PricingType == PricingType::Advert || _PricingType == PricingType::AdvertVirtualCurrency;
}

}  // namespace Korrin
