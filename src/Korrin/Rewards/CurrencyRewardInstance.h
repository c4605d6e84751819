#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/CurrencySystem/CurrencyPocket.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {

/// A reward of one currency, whichever kind of number it counts in.
class ICurrencyRewardInstance : public virtual IRewardInstance {
public:
    /// A fresh amount on each call; changing it leaves the reward as it is.
    virtual CurrencyAmount GetCurrencyAmount() const = 0;
    virtual void SetCurrencyAmount(const CurrencyAmount& amount) = 0;
    virtual const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const = 0;
    /// What a silent claim has left for the counter to show.
    virtual const Ref<IUpdateCurrencyDisplayValue>& UpdateCurrencyDisplayValue() const = 0;
    virtual void SetUpdateCurrencyDisplayValue(Ref<IUpdateCurrencyDisplayValue> update) = 0;
};

/// An amount of one currency. Make one with CurrencyRewardsExtensionMethods::ToRewardInstance.
class ACurrencyRewardInstance : public ARewardInstance,
                                public virtual ICurrencyRewardInstance,
                                public IRewardComparable,
                                public IHasAmount {
    REFLECTED(ACurrencyRewardInstance);

public:
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const override { return currencyDefinition; }
    /// Copies share it, and it is not saved.
    const Ref<IUpdateCurrencyDisplayValue>& UpdateCurrencyDisplayValue() const override {
        return _updateCurrencyDisplayValue;
    }
    void SetUpdateCurrencyDisplayValue(Ref<IUpdateCurrencyDisplayValue> update) override {
        _updateCurrencyDisplayValue = std::move(update);
    }
    CurrencyAmount GetCurrencyAmount() const override { return {currencyDefinition, value}; }
    /// Logs and refuses an amount of the other kind of number.
    void SetCurrencyAmount(const CurrencyAmount& amount) override;
    /// Rounded to nearest.
    int Amount() const override { return GetCurrencyAmount().Value(); }

    /// The same amount of the same currency.
    bool RewardEquals(const IRewardComparable& other) const override;
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

protected:
    explicit ACurrencyRewardInstance(const CurrencyAmount& amount);
    virtual bool IsWhole() const = 0;

    double value = 0;

private:
    Ref<ABaseCurrencyDefinition> currencyDefinition;
    Ref<IUpdateCurrencyDisplayValue> _updateCurrencyDisplayValue;
};

/// A reward that counts in T, an int or a double.
template <class T>
class CurrencyRewardInstance : public ACurrencyRewardInstance {
    REFLECTED_TEMPLATE(CurrencyRewardInstance, ACurrencyRewardInstance) { type.JsonName("crcRew"); }

public:
    T Value() const {
        if constexpr (std::is_integral_v<T>) {
            return Math::RoundToInt(value);
        } else {
            return value;
        }
    }

protected:
    explicit CurrencyRewardInstance(const CurrencyAmount& amount) : ACurrencyRewardInstance(amount) {}
    CurrencyRewardInstance(const Ref<ABaseCurrencyDefinition>& currency, T amount)
        : ACurrencyRewardInstance({currency, static_cast<double>(amount)}) {}
    /// The currency of that save id, or none when no currency of this kind of number has it.
    CurrencyRewardInstance(std::string_view saveID, T amount)
        : CurrencyRewardInstance(ABaseCurrencyDefinition::FromSaveIDAs<ACurrencyDefinition<T>>(saveID), amount) {}

private:
    bool IsWhole() const override { return std::is_integral_v<T>; }
};

class CurrencyIntRewardInstance final : public CurrencyRewardInstance<int> {
    REFLECTED(CurrencyIntRewardInstance);

public:
    explicit CurrencyIntRewardInstance(const CurrencyAmount& amount = {}) : CurrencyRewardInstance(amount) {}
    CurrencyIntRewardInstance(const Ref<ABaseCurrencyDefinition>& currency, int amount)
        : CurrencyRewardInstance(currency, amount) {}
    CurrencyIntRewardInstance(std::string_view saveID, int amount) : CurrencyRewardInstance(saveID, amount) {}
};

class CurrencyDoubleRewardInstance final : public CurrencyRewardInstance<double> {
    REFLECTED(CurrencyDoubleRewardInstance);

public:
    explicit CurrencyDoubleRewardInstance(const CurrencyAmount& amount = {}) : CurrencyRewardInstance(amount) {}
    CurrencyDoubleRewardInstance(const Ref<ABaseCurrencyDefinition>& currency, double amount)
        : CurrencyRewardInstance(currency, amount) {}
    CurrencyDoubleRewardInstance(std::string_view saveID, double amount) : CurrencyRewardInstance(saveID, amount) {}
};

using CurrencyRewardList = std::vector<Ref<ACurrencyRewardInstance>>;

namespace CurrencyRewardsExtensionMethods {
/// Of the class that suits the currency; null without one.
Ref<ACurrencyRewardInstance> ToRewardInstance(const CurrencyAmount& amount);
}  // namespace CurrencyRewardsExtensionMethods

}  // namespace Korrin
