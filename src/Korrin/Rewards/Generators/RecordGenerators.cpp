#include "Korrin/Rewards/Generators/RecordGenerators.h"

#include "Engine/Core/ScopeExit.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"

namespace Korrin {

REFLECT_STRUCT(GeneratorRecord) {
    type.Shorthand("Preset");
    FIELD(Preset).Json("Preset").Replace();
}

REFLECT_STRUCT(GeneratorDisplayStrategy) {
    type.Shorthand("DefaultDisplayStrategy");
    FIELD(DefaultDisplayStrategy).Json("DefaultDisplayStrategy");
}

REFLECT(ABaseRecordRewardGenerator, ARewardGenerator) {
    type.Check(&ABaseRecordRewardGenerator::CheckRecords);
    FIELD(_RewardDisplayStrategy).Json("dispStrat");
}

REFLECT(BundleDefinition, ARecordRewardGenerator<GeneratorRecord>) {}

REFLECT_STRUCT(InlineBundleGenerator) {
    type.Shorthand("Records");
    FIELD(Records).Json("Records").Replace();
}

REFLECT_STRUCT(ARangeIndexBundleRecord, GeneratorRecord) {
    FIELD(Index).Json("Index");
}

namespace {

Ref<IRewardInstance> GenerateBundle(const std::vector<GeneratorRecord>& records, bool simplify,
                                    const GeneratorContext& context) {
    RewardList rewards;
    for (const GeneratorRecord& record : records) {
        if (Ref<IRewardInstance> reward = record.TryGenerateReward(false, context))
            rewards.push_back(std::move(reward));
    }
    const Ref<IRewardInstance> bundle = SingleOrMulti(std::move(rewards));
    return simplify ? CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(bundle) : bundle;
}

}  // namespace

bool ABaseRecordRewardGenerator::ContainsReference(const ARewardGenerator& reference) const {
    if (std::exchange(_beingSearched, true)) return false;
    const ScopeExit searched([this] { _beingSearched = false; });
    return std::ranges::any_of(AllRecords(),
                               [&](const GeneratorRecord* record) { return record->ContainsReference(reference); });
}

void ABaseRecordRewardGenerator::CheckRecords(ContentCheck& check) const {
    int emptyRecords = 0;
    for (const GeneratorRecord* record : AllRecords()) {
        if (!record->Preset) check.Report("Contains null entries!");
        if (Cast<EmptyRewardPreset>(record->Preset)) ++emptyRecords;
    }
    if (emptyRecords > 1) Debug::LogWarning("Should not contain more than one empty record!", this);
}

Ref<IRewardInstance> BundleDefinition::TryGenerateReward(bool simplify, const GeneratorContext& context) {
    return GenerateBundle(Records(), simplify, context);
}

Ref<IRewardInstance> InlineBundleGenerator::TryGenerateReward(bool simplify, const GeneratorContext& context) const {
    return GenerateBundle(Records, simplify, context);
}

}  // namespace Korrin
