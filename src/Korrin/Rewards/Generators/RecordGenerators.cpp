/*
 * Generates bundles from their records and checks the records that authors wrote. A bundle asks
 * each record's preset for a reward, joins what it gets into one, and simplifies at the end if
 * asked. The cycle search goes from generator to records to presets and on to the generators those
 * run, with a flag on each record generator to stop it from going round forever.
 */
#include "Korrin/Rewards/Generators/RecordGenerators.h"

#include "Engine/Core/ScopeExit.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"

namespace Korrin {

REFLECT_STRUCT(GeneratorRecord) {
    type.Shorthand("Preset");
    FIELD(_Preset).Json("Preset").Replace();
}

REFLECT_STRUCT(GeneratorDisplayStrategy) {
    type.Shorthand("DefaultDisplayStrategy");
    FIELD(_DefaultDisplayStrategy).Json("DefaultDisplayStrategy");
}

REFLECT(ABaseRecordRewardGenerator, ARewardGenerator) {
    type.Check(&ABaseRecordRewardGenerator::CheckRecords);
    FIELD(_RewardDisplayStrategy).Json("dispStrat");
}

REFLECT(BundleDefinition, ARecordRewardGenerator<GeneratorRecord>) {}

REFLECT_STRUCT(InlineBundleGenerator) {
    type.Shorthand("Records");
    FIELD(_Records).Json("Records").Replace();
}

REFLECT_STRUCT(ARangeIndexBundleRecord, GeneratorRecord) {
    FIELD(_Index).Json("Index").Alias("_Stage");
}

namespace {

Ref<IRewardInstance> GenerateBundle(const std::vector<GeneratorRecord>& records, bool simplify,
                                    const GeneratorContext& context) {
    RewardList rewards;
    for (const GeneratorRecord& record : records) {
        // Records are asked for unsimplified rewards because the joined bundle is simplified as a
        // whole below; doing it per record would leave two records of the same currency as two
        // entries. A record that fails is skipped, so the others still pay.
        if (Ref<IRewardInstance> reward = record.TryGenerateReward(false, context))
            rewards.push_back(std::move(reward));
    }
    const Ref<IRewardInstance> bundle = SingleOrMulti(std::move(rewards));
    return simplify ? CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrencies(bundle) : bundle;
}

}  // namespace

bool ABaseRecordRewardGenerator::ContainsReference(const ARewardGenerator& reference) const {
    // A generator met again during its own search answers false, which ends the recursion.
    // Searching for A through A, B, C and back to B stops at the second B, although that cycle
    // never reaches A.
    if (std::exchange(_beingSearched, true)) return false;
    // Set up after the early return, so that a nested call does not clear the flag that the outer
    // search still needs.
    const ScopeExit searched([this] { _beingSearched = false; });
    return std::ranges::any_of(AllRecords(),
                               [&](const GeneratorRecord* record) { return record->ContainsReference(reference); });
}

void ABaseRecordRewardGenerator::CheckForCycle(ContentCheck& check) const {
    std::string message;
    LogType severity = LogType::Log;
    // Searches the records directly instead of calling ContainsReference on itself. A preset that
    // runs this generator matches it by address before going any deeper, so a bundle that holds
    // itself is found at the first step.
    if (!RewardGeneratorUtils::ValidateCyclicReferences(*this, AllRecords(), message, severity)) check.Report(message);
}

// A record without a preset would pay nothing where its authors meant something, so the checker refuses it whatever
// the severity; more than one empty record is only worth a warning.
void ABaseRecordRewardGenerator::CheckRecords(ContentCheck& check) const {
    const RewardGeneratorUtils::Records records = AllRecords();
    std::string message;
    LogType severity = LogType::Log;
    if (!RewardGeneratorUtils::ValidateNullEntries(records, message, severity)) check.Report(message);
    if (!RewardGeneratorUtils::ValidateEmptyRecords(records, message, severity)) Debug::LogWarning(message, this);
}

namespace RewardGeneratorUtils {

namespace {

// Gives false so that a check can end in `passed || Fail(...)`. When the check passes, the message
// and severity keep whatever they held before, so callers should read them after a failure.
bool Fail(std::string& message, LogType& severity, std::string_view what, LogType how) {
    message = what;
    severity = how;
    return false;
}

}  // namespace

bool ValidateCyclicReferences(const ARewardGenerator& root, const Records& records, std::string& message,
                              LogType& severity) {
    const bool cyclic = std::ranges::any_of(
        records, [&](const GeneratorRecord* record) { return record && record->ContainsReference(root); });
    return !cyclic || Fail(message, severity, "Contains cyclic reference!", LogType::Error);
}

bool ValidateEmptyRecords(const Records& records, std::string& message, LogType& severity) {
    const auto empty = std::ranges::count_if(records, [](const GeneratorRecord* record) {
        // Counts by the preset's class, not by what it pays: a currency preset with an amount of 0
        // is not counted. One empty record passes and two fail.
        return record && Cast<EmptyRewardPreset>(record->RewardPreset());
    });
    return empty <= 1 || Fail(message, severity, "Should not contain more than one empty record!", LogType::Warning);
}

bool ValidateNullEntries(const Records& records, std::string& message, LogType& severity) {
    const bool missing =
        std::ranges::any_of(records, [](const GeneratorRecord* record) { return !record || !record->RewardPreset(); });
    return !missing || Fail(message, severity, "Contains null entries!", LogType::Warning);
}

}  // namespace RewardGeneratorUtils

Ref<IRewardInstance> BundleDefinition::TryGenerateReward(bool simplify, const GeneratorContext& context) {
    return GenerateBundle(Records(), simplify, context);
}

Ref<IRewardInstance> InlineBundleGenerator::TryGenerateReward(bool simplify, const GeneratorContext& context) const {
    return GenerateBundle(_Records, simplify, context);
}

}  // namespace Korrin
