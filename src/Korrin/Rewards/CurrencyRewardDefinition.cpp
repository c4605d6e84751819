/*
 * Registers the currency reward definitions under their JSON names and creates the rewards of the
 * random ones. Each call of GetRewardInstance draws anew. The two single-currency classes scale
 * their draw by Factor, while the multi-currency one draws an amount first and then a currency.
 */
#include "Korrin/Rewards/CurrencyRewardDefinition.h"

#include "Engine/Math/Random.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Korrin {

REFLECT(ACurrencyRewardDefinition, ARandomRewardDefinition) {
    FIELD(_currencyDefinition).Json("UID").Required().Alias("Currency").Alias("_currencyDefinition");
}

REFLECT(CurrencyIntRewardDefinition, CurrencyRewardDefinition<int>) {
    type.JsonName("crcIRewDef");
}

REFLECT(CurrencyDoubleRewardDefinition, CurrencyRewardDefinition<double>) {
    type.JsonName("crcDRewDef");
}

REFLECT(RandomCurrencyIntRewardDefinition, ARandomCurrencyRewardDefinition<int>) {
    type.JsonName("crcIRndRewDef");
}

REFLECT(RandomCurrencyDoubleRewardDefinition, ARandomCurrencyRewardDefinition<double>) {
    type.JsonName("crcDRndRewDef");
}

const RandomMultiCurrencyRewardDefinition::WeightedDefinitions
    RandomMultiCurrencyRewardDefinition::WeightedDefinitions::Default{};

REFLECT_STRUCT(RandomMultiCurrencyRewardDefinition::WeightedDefinitions) {
    FIELD(CurrencyDefinition).Json("C").Required();
    FIELD(_weight).Json("W").Alias("Weight").Alias("_weight");
    type.Property("Weight", &DescribedType::Weight);
}

REFLECT(RandomMultiCurrencyRewardDefinition, ABaseRandomAmountRewardDefinition) {
    type.JsonName("RndMultiCrcRewDef");
    FIELD(CurrencyDefinitions).Json("CrcDef");
}

Ref<IRewardInstance> RandomCurrencyIntRewardDefinition::GetRewardInstance() {
    // The + 1 is there so that Max itself can be drawn, and is added in 64 bits so that it cannot
    // overflow. Min 1, Max 3 and Factor 10 give 10, 20 or 30.
    return RewardOf(static_cast<double>(Engine::Random::Range(Min, Math::SaturateToInt(Max + int64_t{1}))) * Factor);
}

Ref<IRewardInstance> RandomCurrencyDoubleRewardDefinition::GetRewardInstance() {
    // With Min 2, Max 4 and Factor 10, a random value of 0.5 gives 10 * (2 + 2 * 0.5) = 30.
    return RewardOf(Factor * (Min + (Max - Min) * Engine::Random::Value()));
}

Ref<IRewardInstance> RandomMultiCurrencyRewardDefinition::GetRewardInstance() {
    const int amount = GetAmount();
    // A negative amount means no reward, so callers must expect null. Zero goes on to the pick.
    if (amount < 0) return nullptr;
    const WeightedDefinitions picked =
        RandomHelper::RandomWeightedItem(CurrencyDefinitions, &WeightedDefinitions::Weight);
    if (!picked.CurrencyDefinition) throw std::out_of_range("pickedDefinition");
    return CurrencyRewardsExtensionMethods::ToRewardInstance({picked.CurrencyDefinition, static_cast<double>(amount)});
}

}  // namespace Korrin
