/*
 * Makes rewards from currency amounts or by running another generator, and passes them through
 * Finish, where the modifier applies. Currency presets settle their amount first and then call
 * Pay. Generator presets share one guarded TryGenerateReward that hands over to Generate, which
 * the roll table preset overrides to make a batch. The multiplier modifier changes the currency
 * rewards it finds inside a finished reward.
 */
#include "Korrin/Rewards/Generators/RewardPresets.h"

#include "Engine/Core/ScopeExit.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/CurrencyDefinitionsTranslator.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/RewardUtils.h"

namespace Korrin {

REFLECT(ACurrencyRewardPreset, AModifiedRewardPreset) {
    FIELD(_Currency).Json("Crc");
}

REFLECT(CurrencyRewardPreset, ACurrencyRewardPreset) {
    type.JsonName("CrcRewPres");
    // This property reads through Amount(), which rounds for a whole currency, while the _Amount
    // field holds the number as stored: 2.7 reads as 3 here and stays 2.7 there.
    type.Property("Amt", &DescribedType::Amount, &DescribedType::SetAmount);
    FIELD(_Amount);
}

REFLECT(RangeCurrencyRewardPreset, ACurrencyRewardPreset) {
    type.JsonName("RngCrcRewPres");
    type.Property("Min", &DescribedType::MinAmount, &DescribedType::SetMinAmount);
    type.Property("Max", &DescribedType::MaxAmount, &DescribedType::SetMaxAmount);
    FIELD(_MinAmount);
    FIELD(_MaxAmount);
    FIELD(_Distribution).Json("Distr");
}

REFLECT(BundleRewardPreset, ARewardGeneratorPreset<BundleDefinition>) {
    type.JsonName("BundleRewPres");
}

REFLECT(RollTableRewardPreset, ARewardGeneratorPreset<Korrin::RollTableDefinition>) {
    type.JsonName("RollTableRewPres");
    FIELD(_Amount).Json("Amt");
}

REFLECT(CurrencyRewardMultiplierModifier, ARewardModifier) {
    type.Shorthand("Multiplier");
    FIELD(_Multiplier).Json("Mult");
}

std::vector<Ref<ABaseCurrencyDefinition>> ACurrencyRewardPreset::GetAllCurrencyDefinitions() {
    if (!CurrencyDefinitionsTranslator::HasInstance()) return {};
    return CurrencyDefinitionsTranslator::Instance()->Definitions();
}

Ref<IRewardInstance> ACurrencyRewardPreset::Pay(double amount, const GeneratorContext& context) const {
    return Finish(CurrencyRewardsExtensionMethods::ToRewardInstance({_Currency, amount}), context);
}

Ref<IRewardInstance> CurrencyRewardPreset::TryGenerateReward(bool, const GeneratorContext& context) {
    // The cut comes before the modifier: 2.7 of a whole currency goes into Pay as 2, so a
    // multiplier of 10 works on 2 and not on 2.7.
    return Pay(IsIntAmount() ? std::trunc(_Amount) : _Amount, context);
}

Ref<IRewardInstance> RangeCurrencyRewardPreset::TryGenerateReward(bool, const GeneratorContext& context) {
    if (!Currency()) return nullptr;
    const float drawn = Evaluate(_Distribution, static_cast<float>(_MinAmount), static_cast<float>(_MaxAmount));
    // Rounds the draw before the modifier sees it, so 2.6 of a whole currency goes in as 3.
    return Pay(Rounded(drawn), context);
}

bool ARewardGeneratorPreset<>::ContainsReference(const ARewardGenerator& reference) const {
    const ARewardGenerator* generator = BaseGenerator();
    return generator && (generator == &reference || generator->ContainsReference(reference));
}

Ref<IRewardInstance> ARewardGeneratorPreset<>::TryGenerateReward(bool simplify, const GeneratorContext& context) {
    // The order matters: without a generator the flag is never set, since nothing would clear it
    // on this path. A nested call finds it set and fails with null, which a bundle skips, so a
    // bundle that contains itself still pays its other records.
    if (!BaseGenerator() || std::exchange(_generating, true)) return nullptr;
    const ScopeExit done([this] { _generating = false; });
    return Generate(*BaseGenerator(), simplify, context);
}

Ref<IRewardInstance> ARewardGeneratorPreset<>::Generate(ARewardGenerator& generator, bool simplify,
                                                        const GeneratorContext& context) {
    return Finish(generator.TryGenerateReward(simplify, context), context);
}

Ref<IRewardInstance> RollTableRewardPreset::Generate(ARewardGenerator& generator, bool simplify,
                                                     const GeneratorContext& context) {
    RewardList rewards = generator.TryGenerateRewards(_Amount, simplify, context);
    if (std::ssize(rewards) < _Amount) {
        Debug::LogErrorFormat("RollTableRewardPreset: Failed to generate all rewards ({0}/{1})", rewards.size(),
                              _Amount);
    }
    // Finishes each roll before joining, so the amount test applies to single rolls, and a roll
    // brought to 0 becomes an empty reward without affecting the rest. Finishing the joined reward
    // as well would apply the modifier twice.
    for (Ref<IRewardInstance>& reward : rewards) reward = Finish(reward, context);
    const Ref<IRewardInstance> all = SingleOrMulti(std::move(rewards));
    return simplify ? CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(all) : all;
}

bool CurrencyRewardMultiplierModifier::TryModifyDisplayValue(int& baseValue) const {
    // Cuts the fraction off: a multiplier of 1.5 shows 3 as 4, not 4.5 or 5.
    baseValue = Math::TruncateToInt(_Multiplier * baseValue);
    return ARewardModifier::TryModifyDisplayValue(baseValue);
}

void CurrencyRewardMultiplierModifier::ModifyReward(const Ref<IRewardInstance>& reward, const GeneratorContext&) const {
    for (const auto& each : RewardUtils::ExtractRewardInstanceType<ACurrencyRewardInstance>(reward)) {
        // Changes the instances in place, so whoever else holds the reward sees the new amounts
        // too. Parts that are not currency rewards keep their values.
        each->SetCurrencyAmount(each->GetCurrencyAmount().Multiply(_Multiplier));
    }
}

}  // namespace Korrin
