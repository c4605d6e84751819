/*
 * Maps a price to and from its stored form and answers what it costs. Amounts are kept as authored
 * fields and turned into CurrencyAmounts when asked for. The write conditions look at the pricing
 * type, not at whether a value is set.
 */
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

PricingData::PricingData(Ref<AVariable<int>> variable, int price)
    : _PricingType(PricingType::Variable), _Variable(std::move(variable)), _VariablePrice(price) {}

// The braces take an iterator range, so each amount becomes one field, in order.
std::vector<CurrencyAmountField> PricingData::Fields(const std::vector<CurrencyAmount>& amounts) {
    return {amounts.begin(), amounts.end()};
}

CurrencyAmount PricingData::Price() const {
    return _Price ? _Price->ToCurrencyAmount() : CurrencyAmount();
}

std::vector<CurrencyAmount> PricingData::Prices() const {
    std::vector<CurrencyAmount> prices;
    prices.reserve(_PriceList.size());
    for (const CurrencyAmountField& price : _PriceList) prices.push_back(price.ToCurrencyAmount());
    return prices;
}

std::vector<CurrencyAmount> PricingData::AllPrices() const {
    std::vector<CurrencyAmount> prices = Prices();
    // The single price goes first: 100 with a list of 5 and 10 gives 100, 5, 10. An amount that
    // tests false is left out.
    if (const CurrencyAmount single = Price()) prices.insert(prices.begin(), single);
    return prices;
}

bool PricingData::IsProduct(std::string_view productID) const {
    // The type is checked too, so a product ID left on a price of another type does not match.
    return _PricingType == PricingType::RealCurrency && _ProductID.ID() == productID;
}

PricingData PricingData::GetCopy(bool deepCopy) const {
    PricingData copy = *this;
    if (deepCopy) {
        // The trip through CurrencyAmount is what rounds the copy. The variable is not duplicated:
        // both kinds of copy refer to the same one.
        copy._Price = _Price ? std::optional(CurrencyAmountField(_Price->ToCurrencyAmount())) : std::nullopt;
        copy._PriceList = Fields(Prices());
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
