#pragma once

#include <optional>
#include <vector>

#include "Korrin/CurrencySystem/CurrencyAmountField.h"
#include "Korrin/Purchasing/ProductID.h"

namespace Korrin {

template <class T>
class AVariable;

/// How an offer is paid for, and so which handler pays for it. Stored as its number.
enum class PricingType {
    Undefined = 0,  ///< Not for sale.
    VirtualCurrency = 1,
    RealCurrency = 2,  ///< A store product.
    Advert = 3,        ///< Rewarded videos only.
    Free = 4,
    Variable = 5,  ///< Units of an int variable.
    AdvertVirtualCurrency = 6,
};

/// What an offer costs. Its stored form holds only what its pricing type reads.
class PricingData {
public:
    REFLECTED_STRUCT(PricingData);

    PricingData() = default;
    explicit PricingData(PricingType type) : _PricingType(type) {}
    explicit PricingData(ProductID product) : _PricingType(PricingType::RealCurrency), _ProductID(std::move(product)) {}
    /// Paid in one currency, through the single price of older content.
    explicit PricingData(const CurrencyAmount& price)
        : _PricingType(PricingType::VirtualCurrency), _Price(CurrencyAmountField(price)) {}
    explicit PricingData(const std::vector<CurrencyAmount>& prices)
        : _PricingType(PricingType::VirtualCurrency), _PriceList(Fields(prices)) {}
    explicit PricingData(std::vector<CurrencyAmountField> prices)
        : _PricingType(PricingType::VirtualCurrency), _PriceList(std::move(prices)) {}
    PricingData(PricingType type, ProductID product, const std::vector<CurrencyAmount>& prices)
        : _PricingType(type), _ProductID(std::move(product)), _PriceList(Fields(prices)) {}
    PricingData(PricingType type, ProductID product, std::vector<CurrencyAmountField> prices)
        : _PricingType(type), _ProductID(std::move(product)), _PriceList(std::move(prices)) {}
    PricingData(PricingType type, ProductID product, std::optional<CurrencyAmountField> price,
                std::vector<CurrencyAmountField> prices)
        : _PricingType(type), _ProductID(std::move(product)), _Price(std::move(price)), _PriceList(std::move(prices)) {}
    PricingData(PricingType type, ProductID product, const std::optional<CurrencyAmount>& price,
                const std::vector<CurrencyAmount>& prices)
        : _PricingType(type),
          _ProductID(std::move(product)),
          _Price(price ? std::optional(CurrencyAmountField(*price)) : std::nullopt),
          _PriceList(Fields(prices)) {}
    PricingData(Ref<AVariable<int>> variable, int price);

    PricingType GetPricingType() const { return _PricingType; }
    const ProductID& GetProductID() const { return _ProductID; }
    /// The single price as authored, or an empty amount.
    CurrencyAmount Price() const;
    /// Every price, whole currencies rounded to whole amounts. Empty, never missing, without a list.
    std::vector<CurrencyAmount> Prices() const;
    /// The list as authored.
    const std::vector<CurrencyAmountField>& PriceList() const { return _PriceList; }
    /// The single price and the list, which a payment takes together.
    std::vector<CurrencyAmount> AllPrices() const;
    /// Rewarded videos to watch for one purchase.
    int AdvertCount() const { return _AdvertCount; }
    void SetAdvertCount(int count) { _AdvertCount = count; }
    const Ref<AVariable<int>>& Variable() const { return _Variable; }
    int VariablePrice() const { return _VariablePrice; }
    /// What it sells is owned once (a skin, a hero): bought on two installs before their copies met, it is paid once.
    bool BoughtOnce() const { return _BoughtOnce; }

    /// Sold as exactly this store product.
    bool IsProduct(std::string_view productID) const;
    /// A deep copy has amounts of its own, rounded as Prices are; either way it keeps every field.
    PricingData GetCopy(bool deepCopy = false) const;

private:
    static std::vector<CurrencyAmountField> Fields(const std::vector<CurrencyAmount>& amounts);
    /// Not for sale.
    bool IsUndefined() const { return _PricingType == PricingType::Undefined; }
    bool WritesProduct() const { return _PricingType == PricingType::RealCurrency; }
    bool WritesPrice() const;
    bool WritesAdvertCount() const;
    bool WritesVariable() const { return _PricingType == PricingType::Variable; }

    PricingType _PricingType = PricingType::Undefined;
    ProductID _ProductID;
    std::optional<CurrencyAmountField> _Price;
    std::vector<CurrencyAmountField> _PriceList;
    int _AdvertCount = 1;
    Ref<AVariable<int>> _Variable;
    int _VariablePrice = 1;
    bool _BoughtOnce = false;
};

}  // namespace Korrin
