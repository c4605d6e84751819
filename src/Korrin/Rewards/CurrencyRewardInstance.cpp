#include "Korrin/Rewards/CurrencyRewardInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(ACurrencyRewardInstance, ARewardInstance) {
    FIELD(_Currency).Json("UID").Required();
    FIELD(_Value);
}

REFLECT(CurrencyIntRewardInstance, CurrencyRewardInstance<int>) {
    type.JsonName("crcIRew");
    type.Property("V", &DescribedType::Amount, [](DescribedType& self, int value) { self._Value = value; });
}

REFLECT(CurrencyDoubleRewardInstance, CurrencyRewardInstance<double>) {
    type.JsonName("crcDRew");
    type.Property(
        "V", [](DescribedType& self) { return self._Value; },
        [](DescribedType& self, double value) { self._Value = value; });
}

ACurrencyRewardInstance::ACurrencyRewardInstance(const CurrencyAmount& amount)
    : _Value(amount.GetValue<double>()), _Currency(amount.CurrencyDefinition()) {}

void ACurrencyRewardInstance::SetCurrencyAmount(const CurrencyAmount& amount) {
    if (amount.IsWhole() != IsWhole()) {
        const auto nameOf = [](bool whole) { return whole ? "int" : "double"; };
        return Debug::LogErrorFormat("Cannot assign currency amount of type {0}, required {1}!",
                                     nameOf(amount.IsWhole()), nameOf(IsWhole()));
    }
    _Currency = amount.CurrencyDefinition();
    _Value = amount.GetValue<double>();
}

bool ACurrencyRewardInstance::RewardEquals(const IRewardComparable& other) const {
    const auto* currencyReward = Cast<ICurrencyRewardInstance>(&other);
    return currencyReward && currencyReward->GetCurrencyAmount() == GetCurrencyAmount();
}

Ref<IRewardInstance> ACurrencyRewardInstance::GetCopy(bool) const {
    const auto copy = Cast<ACurrencyRewardInstance>(DescribedTypeOf(*this)->Create());
    copy->_Currency = _Currency;
    copy->_Value = _Value;
    copy->SetClaimed(IsClaimed());
    copy->_updateCurrencyDisplayValue = _updateCurrencyDisplayValue;
    return copy;
}

void ACurrencyRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    if (_Currency) data.push_back({_Currency->GetAnalyticsID().ToString(), Math::TruncateToInt(_Value)});
}

Ref<ACurrencyRewardInstance> CurrencyRewardsExtensionMethods::ToRewardInstance(const CurrencyAmount& amount) {
    if (!amount) return nullptr;
    if (amount.IsWhole()) return New<CurrencyIntRewardInstance>(amount);
    return New<CurrencyDoubleRewardInstance>(amount);
}

}  // namespace Korrin
