/*
 * Looks up weights by rarity and checks that the authored rarity list can serve as such an index.
 * Weights are found by SortIndex alone, so the list has to run 0, 1, 2 and on without gaps.
 */
#include "Entities/Rarities/RarityDefinition.h"

#include "Entities/Rarities/RarityTranslators.h"

namespace Entities {

REFLECT(RarityDefinition, AAnalyticsDefinition) {
    FIELD(_SortIndex);
    FIELD(_RequireAdForSkill).Json("ReqAd");
    FIELD(_SkillInstancesCountAs).Json("SkillInstancesCountAs");
    FIELD(_VisualPresetBundle);
    FIELD(_EditorColor);
}

REFLECT(RarityWeightTable, SavedDefinition) {
    FIELD(_RarityWeights).Json("RarityWeights").Replace();
}

REFLECT(RarityDefinitionsTranslator, ADefinitionsTranslator) {
    type.Check(&RarityDefinitionsTranslator::CheckOrder);
}

REFLECT(RarityWeightTablesTranslator, ADefinitionsTranslator) {}

// With weights 70, 25 and 5, SortIndex 1 gives 25 and SortIndex 3 gives 0. The column is ignored.
float RarityWeightTable::GetRarityWeight(const Ref<RarityDefinition>& rarity, int) const {
    if (!rarity || rarity->SortIndex() < 0 || rarity->SortIndex() >= std::ssize(_RarityWeights)) return 0;
    return _RarityWeights[rarity->SortIndex()];
}

void RarityDefinitionsTranslator::CheckOrder(ContentCheck& check) const {
    if (!std::ranges::is_sorted(Definitions()))
        check.Report("The rarities must be listed from the lowest SortIndex up");
    // A merge turns gems into those of the next SortIndex, so a gap would leave the rarities above it out of reach.
    int expected = 0;
    // Sorting alone lets duplicates and gaps through: 0, 1, 1 and 0, 1, 3 are both sorted, yet
    // both are reported at the third entry, where 2 is expected. Null entries don't advance the
    // count.
    for (const Ref<RarityDefinition>& rarity : Definitions()) {
        if (!rarity) continue;
        if (rarity->SortIndex() != expected) {
            check.Report(
                fmt::format("The rarity {} has SortIndex {} where {} comes next: the list must count up from 0 "
                            "without gaps",
                            rarity->UniqueID(), rarity->SortIndex(), expected));
            // One wrong index shifts all that follow, so only the first is reported.
            return;
        }
        ++expected;
    }
}

}  // namespace Entities
