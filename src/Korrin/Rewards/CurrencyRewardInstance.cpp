/*
 * Keeps a currency reward as a definition and a double, and leaves the choice between int and
 * double to IsWhole, which the template subclasses answer. Reflection gives the two concrete
 * classes their own type names and value property, while setting, comparing, copying and reporting
 * are shared. ToRewardInstance picks the subclass for a plain amount, and SetCurrencyAmount then
 * holds the reward to that kind of number.
 */
#include "Korrin/Rewards/CurrencyRewardInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(ACurrencyRewardInstance, ARewardInstance) {
    // Content names them with a capital, or as they were once spelt, with an underscore.
    FIELD(currencyDefinition).Json("UID").Required().Alias("Currency").Alias("_Currency");
    FIELD(value).Alias("Value").Alias("_Value");
}

REFLECT(CurrencyIntRewardInstance, CurrencyRewardInstance<int>) {
    type.JsonName("crcIRew");
    // Reads through the rounded Amount, so a fraction in the stored double is not written.
    type.Property("V", &DescribedType::Amount, [](DescribedType& self, int value) { self.value = value; });
}

REFLECT(CurrencyDoubleRewardInstance, CurrencyRewardInstance<double>) {
    type.JsonName("crcDRew");
    type.Property(
        "V", [](DescribedType& self) { return self.value; },
        [](DescribedType& self, double value) { self.value = value; });
}

ACurrencyRewardInstance::ACurrencyRewardInstance(const CurrencyAmount& amount)
    : value(amount.GetValue<double>()), currencyDefinition(amount.CurrencyDefinition()) {}

void ACurrencyRewardInstance::SetCurrencyAmount(const CurrencyAmount& amount) {
    // Checked before either field is written, so a refused amount leaves both as they were.
    if (amount.IsWhole() != IsWhole()) {
        const auto nameOf = [](bool whole) { return whole ? "int" : "double"; };
        return Debug::LogErrorFormat("Cannot assign currency amount of type {0}, required {1}!",
                                     nameOf(amount.IsWhole()), nameOf(IsWhole()));
    }
    currencyDefinition = amount.CurrencyDefinition();
    value = amount.GetValue<double>();
}

bool ACurrencyRewardInstance::RewardEquals(const IRewardComparable& other) const {
    const auto* currencyReward = Cast<ICurrencyRewardInstance>(&other);
    return currencyReward && currencyReward->GetCurrencyAmount() == GetCurrencyAmount();
}

Ref<IRewardInstance> ACurrencyRewardInstance::GetCopy(bool) const {
    // Created from this object's own described type, so an int reward copies to an int reward. The
    // flag is ignored: definition and display entry are shared either way.
    const auto copy = Cast<ACurrencyRewardInstance>(DescribedTypeOf(*this)->Create());
    copy->currencyDefinition = currencyDefinition;
    copy->value = value;
    copy->SetClaimed(IsClaimed());
    copy->_updateCurrencyDisplayValue = _updateCurrencyDisplayValue;
    return copy;
}

void ACurrencyRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    // The fraction is cut off, not rounded: 2.9 is reported as 2, while Amount gives 3.
    if (currencyDefinition)
        data.push_back({currencyDefinition->GetAnalyticsID().ToString(), Math::TruncateToInt(value)});
}

Ref<ACurrencyRewardInstance> CurrencyRewardsExtensionMethods::ToRewardInstance(const CurrencyAmount& amount) {
    if (!amount) return nullptr;
    if (amount.IsWhole()) return New<CurrencyIntRewardInstance>(amount);
    return New<CurrencyDoubleRewardInstance>(amount);
}

}  // namespace Korrin
