#pragma once

#include "Korrin/CurrencySystem/CurrencyPocket.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {

/// An amount of one currency. Make one with CurrencyRewardsExtensionMethods::ToRewardInstance.
class ACurrencyRewardInstance : public ARewardInstance, public IRewardComparable, public IHasAmount {
    REFLECTED(ACurrencyRewardInstance);

public:
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const { return _Currency; }
    CurrencyAmount GetCurrencyAmount() const { return {_Currency, _Value}; }
    /// Logs and refuses an amount of the other kind of number.
    void SetCurrencyAmount(const CurrencyAmount& amount);
    /// Rounded to nearest.
    int Amount() const override { return GetCurrencyAmount().Value(); }

    /// The same amount of the same currency.
    bool RewardEquals(const IRewardComparable& other) const override;
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

    /// What a silent claim has left for the counter to show. Copies share it, and it is not saved.
    Ref<IUpdateCurrencyDisplayValue> UpdateCurrencyDisplayValue;

protected:
    explicit ACurrencyRewardInstance(const CurrencyAmount& amount);
    virtual bool IsWhole() const = 0;

    double _Value = 0;

private:
    Ref<ABaseCurrencyDefinition> _Currency;
};

using ICurrencyRewardInstance = ACurrencyRewardInstance;

class CurrencyIntRewardInstance final : public ACurrencyRewardInstance {
    REFLECTED(CurrencyIntRewardInstance);

public:
    explicit CurrencyIntRewardInstance(const CurrencyAmount& amount = {}) : ACurrencyRewardInstance(amount) {}

private:
    bool IsWhole() const override { return true; }
};

class CurrencyDoubleRewardInstance final : public ACurrencyRewardInstance {
    REFLECTED(CurrencyDoubleRewardInstance);

public:
    explicit CurrencyDoubleRewardInstance(const CurrencyAmount& amount = {}) : ACurrencyRewardInstance(amount) {}

private:
    bool IsWhole() const override { return false; }
};

using CurrencyRewardList = std::vector<Ref<ACurrencyRewardInstance>>;

namespace CurrencyRewardsExtensionMethods {
/// Of the class that suits the currency; null without one.
Ref<ACurrencyRewardInstance> ToRewardInstance(const CurrencyAmount& amount);
}  // namespace CurrencyRewardsExtensionMethods

}  // namespace Korrin
