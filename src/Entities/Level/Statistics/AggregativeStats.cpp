/*
 * Sums damage for each tower definition, and counts merges and rerolls over a run. Adding and
 * looking up damage both go through FindShare, while the totals and counts are summed anew at each
 * call.
 */
#include "Entities/Level/Statistics/AggregativeStats.h"

#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

namespace Entities {

namespace {

// Compares addresses: two definitions with equal contents are still two kinds.
auto FindShare(auto& shares, const ARedadDefinition<>& redad) {
    return std::ranges::find(shares, &redad, [](const auto& share) { return share.Redad.Get(); });
}

}  // namespace

float ARedadDamageAggregator::TotalDamageDealt() const {
    float total = 0;
    for (const Share& share : _shares) total += share.Damage;
    return total;
}

float ARedadDamageAggregator::GetRedadDamageDealt(const ARedadDefinition<>& redad) const {
    const auto share = FindShare(_shares, redad);
    return share == _shares.end() ? 0 : share->Damage;
}

void ARedadDamageAggregator::AddRedadDamageDealt(ARedadDefinition<>& redad, float damage) {
    const auto share = FindShare(_shares, redad);
    // The first hit of a kind appends its share, later ones add to it: hits of 5 and 3 leave one
    // share of 8.
    if (share == _shares.end()) return _shares.push_back({&redad, damage});
    share->Damage += damage;
}

int LevelAggregativeStats::GetMergeCount() const {
    int count = 0;
    for (const Ref<WaveAgregativeStats>& wave : _waves) count += static_cast<int>(wave->MergedTowers.size());
    return count;
}

int LevelAggregativeStats::GetRerollCount() const {
    int count = 0;
    for (const Ref<WaveAgregativeStats>& wave : _waves) count += wave->RerollCount;
    return count;
}

}  // namespace Entities
