/*
 * Turns a pass's point total into a tier and back, and prices tier skips, all from one list of
 * points per track tier followed by equally priced bonus bank tiers. Tiers count from 0, and a
 * tier's required points are what it takes to leave it. CalculateTier and
 * GetCumulativeRequiredPoints must stay inverse to each other, since the season module subtracts
 * the cumulative sum from its total to get the progress inside a tier.
 */
#include "Entities/BattlePass/BattlePassTemplate.h"

#include <numeric>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Generators/IRewardGeneratorContextProvider.h"

namespace Entities {
inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace BattlePass {

REFLECT(BattlePassTrackDefinition, SavedDefinition) {
    FIELD(_Index).Json("index");
    FIELD(_NameLocalized).Json("nameLocalized");
    FIELD(_Visual).Json("visual");
    FIELD(_Colors).Json("colors").OmitDefault();
    FIELD(_Sprites).Json("sprites").OmitDefault();
    type.AfterRead(&BattlePassTrackDefinition::MigrateLegacyPresets)
        .AfterLoad(&BattlePassTrackDefinition::MigrateLegacyPresets);
}

REFLECT(BattlePassTrackDefinitionTranslator, ADefinitionsTranslator) {}

REFLECT(ABattlePassPointsListener, Object) {}

REFLECT(BattlePassSeasonTemplate, SavedDefinition) {
    FIELD(_PointsListeners).Json("listeners");
    FIELD(_SkipTierCost).Json("skipTierCost");
    FIELD(_RequiredTrackTierPoints).Json("requiredTierPoints");
    FIELD(_UseBonusBank).Json("useBonusBank");
    FIELD(_BonusBankTiers).Json("bonusBankTiers");
    FIELD(_BonusBankRequiredTierPoints).Json("bonusBankRequiredPoints");
    FIELD(_RewardGeneratorContextProvider);
    FIELD(_ClaimMetaData);
}

REFLECT(BattlePassSeasonTemplateTranslator, ADefinitionsTranslator) {}

// Null sorts before every track, and two different tracks with the same index compare as equal.
// Subtracting the two comparisons gives -1, 0 or 1 and cannot overflow as subtracting the indices
// could.
int BattlePassTrackDefinition::CompareTo(const BattlePassTrackDefinition* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    return (_Index > other->_Index) - (_Index < other->_Index);
}

void BattlePassTrackDefinition::MigrateLegacyPresets() {
    _Visual.TryMigratePresets({_Colors, _Sprites});
}

int BattlePassSeasonTemplate::TotalTrackRequiredPoints() const {
    return std::accumulate(_RequiredTrackTierPoints.begin(), _RequiredTrackTierPoints.end(), 0);
}

// Built at the first call and then kept, so the points list must be final by then. It has one
// entry more than there are track tiers: {10, 20} gives {0, 10, 30}.
const std::vector<int>& BattlePassSeasonTemplate::CumulativeRequiredTrackTierPoints() const {
    if (!_cumulativeRequiredTrackTierPoints) {
        std::vector<int> cumulative{0};
        for (const int points : _RequiredTrackTierPoints) cumulative.push_back(cumulative.back() + points);
        _cumulativeRequiredTrackTierPoints = std::move(cumulative);
    }
    return *_cumulativeRequiredTrackTierPoints;
}

int BattlePassSeasonTemplate::CalculateTier(int points) const {
    const int tracks = static_cast<int>(_RequiredTrackTierPoints.size());
    for (int tier = 0; tier < tracks; ++tier) {
        // Reaching the requirement exactly moves on to the next tier, and a tier that needs 0
        // points is passed at once.
        if (points < _RequiredTrackTierPoints[tier]) return tier;
        points -= _RequiredTrackTierPoints[tier];
    }
    const int bankTiers = BonusBankTierCount();
    const int bankPoints = BonusBankRequiredTierPoints();
    int counted = 0;
    // With track tiers {10, 20} and two bank tiers of 5, 37 points leave 7 here, which pays for
    // one bank tier and gives tier 3. The count limit ends the loop even when a bank tier costs 0.
    while (counted < bankTiers && points >= bankPoints) {
        ++counted;
        points -= bankPoints;
    }
    return tracks + counted;
}

int BattlePassSeasonTemplate::GetRequiredTierPoints(int tier) const {
    const int tracks = static_cast<int>(_RequiredTrackTierPoints.size());
    if (tier < 0) return -1;
    if (tier < tracks) return _RequiredTrackTierPoints[tier];
    // -1 marks a tier outside the pass, which keeps it distinct from a tier that needs 0 points.
    return tier < TotalTiers() ? BonusBankRequiredTierPoints() : -1;
}

int BattlePassSeasonTemplate::GetCumulativeRequiredPoints(int tier) const {
    const std::vector<int>& cumulative = CumulativeRequiredTrackTierPoints();
    if (tier < static_cast<int>(cumulative.size())) return cumulative[std::max(tier, 0)];
    // The last cumulative entry already covers the first bank tier's start, hence the + 1: for
    // {10, 20} and a bank tier of 5, tier 3 gives 30 + 5 * (3 - 3 + 1) = 35. Tiers past the last
    // bank tier are not capped.
    return cumulative.back() + BonusBankRequiredTierPoints() * (tier - static_cast<int>(cumulative.size()) + 1);
}

CurrencyAmount BattlePassSeasonTemplate::GetTierSkipCost(int tier) const {
    // The clamp keeps the -1 of a tier outside the pass from becoming a negative price.
    return _SkipTierCost.ToCurrencyAmount(std::max(GetRequiredTierPoints(tier), 0));
}

std::vector<Ref<ABattlePassPointsListener>> BattlePassSeasonTemplate::GetPointsListeners() const {
    std::vector<Ref<ABattlePassPointsListener>> copies;
    for (const Ref<ABattlePassPointsListener>& listener : _PointsListeners) {
        // Callers get copies, so the template's own listeners are not the ones handed out; null
        // entries are dropped.
        if (listener) copies.push_back(listener->GetCopy());
    }
    return copies;
}

void BattlePassSeasonTemplate::PopulateDependencies(TypeSet& dependencies) const {
    for (const Ref<ABattlePassPointsListener>& listener : _PointsListeners) {
        if (listener) listener->PopulateDependencies(dependencies);
    }
}

}  // namespace BattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality
}  // namespace Entities
