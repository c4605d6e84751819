/*
 * Binds the shared tuning of battles to its serialised fields and holds the three lookups that
 * need more than a plain read. One computes the energy price of a stage, one picks the reward
 * generator for a difficulty, and one finds the refund for a tower's level. The last two are
 * static and go through the accessors to the registered instance.
 */
#include "Entities/Level/GameplayGlobalData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/BoostAbility/BoostAbilityConfig.h"
#include "Entities/Level/GridArea/BonusHexPricingDefinition.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT_STRUCT(StageEnergyCostConfig) {
    FIELD(_BaseCost);
    FIELD(_IncrementEveryNStages);
    FIELD(_Increment);
    FIELD(_MaxCost);
}

REFLECT_STRUCT(UnitNavigationConfig) {
    FIELD(_MoveDistanceFromTarget);
    FIELD(_SlowdownZoneOffset);
    FIELD(_SlowdownEase);
    FIELD(_TargetOffsetRange);
    FIELD(_DodgeSmoothCurve);
}

REFLECT(LevelCostRangeListElement, ARangeIndexListElement) {
    FIELD(_RefundValue);
}

REFLECT(GameplayGlobalData, AGlobalDataObject) {
    // The mask accessors dereference these assets unchecked, hence Required.
    FIELD(_PlayerLayerMask).Required();
    FIELD(_GroundEnemyLayerMask).Required();
    FIELD(_FlyingEnemyLayerMask).Required();
    FIELD(_EnvironmentLayerMask).Required();
    // These keys keep the leading underscore, and data must spell them so.
    FIELD(_DefaultRedadDefinition).Json("_DefaultRedadDefinition");
    FIELD(_SpawnDefaultRedadCondition).Json("_SpawnDefaultRedadCondition");
    FIELD(_FreeRerollsPerRun).Json("_FreeRerollsPerRun");
    FIELD(_AdRerollsPerRun).Json("_AdRerollsPerRun");
    FIELD(_MaxRedadLevel).Json("_MaxRedadLevel");
    FIELD(_DepotRedadCount).Json("_DepotRedadCount");
    FIELD(_BasePlayerMaxHealth).Json("_BasePlayerMaxHealth");
    FIELD(_BasePlayerCriticalChance).Json("_BasePlayerCriticalChance");
    FIELD(_BasePlayerCriticalMultiplier).Json("_BasePlayerCriticalMultiplier");
    FIELD(_BasePlayerMaxShield).Json("_BasePlayerMaxShield");
    FIELD(_BasePlayerDodgeChance).Json("_BasePlayerDodgeChance");
    FIELD(_DefaultBoostAbility).Required();
    FIELD(_BonusHexPricingDefinition);
    FIELD(_WaveReward);
    FIELD(_NormalRunRewardGenerator);
    FIELD(_HardRunRewardGenerator);
    FIELD(_DefeatMinSurvivedTime).Json("_DefeatMinSurvivedTime");
    FIELD(_RedadLevelRefund);
    FIELD(_UnitNavigationConfig);
    FIELD(_ManualAimTargetTemplate);
    FIELD(_ShopWindow);
    FIELD(_HardCurrencyShopWindow);
    FIELD(_EnergyCurrencyShopWindow);
    FIELD(_ShopScreen);
    FIELD(_StageEnergyCostConfig);
}

int StageEnergyCostConfig::GetEnergyCostForStage(int stageIndex) const {
    // An interval of 0 would divide by zero below. Without an increase the base cost is returned
    // as it is, and _MaxCost does not cap it.
    if (_IncrementEveryNStages <= 0 || _Increment <= 0) return _BaseCost;
    // Whole steps only, in 64 bits so that the product cannot overflow. With base 5, 1 more every
    // 10 stages and a maximum of 8, index 25 costs 5 + 2 = 7, and index 50 would cost 10 but is
    // held to 8.
    const int64_t cost = _BaseCost + int64_t{stageIndex / _IncrementEveryNStages} * _Increment;
    return Math::Clamp(Math::SaturateToInt(cost), 0, _MaxCost);
}

const Ref<ARewardGenerator>& GameplayGlobalData::GetRunRewardGenerator(StageDiffMode stageDiffMode) {
    switch (stageDiffMode) {
        case StageDiffMode::Normal: return NormalRunRewardGenerator();
        case StageDiffMode::Hard: return HardRunRewardGenerator();
    }
    // Reached only by a number cast to the enum that matches neither case.
    throw std::out_of_range("stageDiffMode");
}

CurrencyAmount GameplayGlobalData::GetRefundForLevel(int level) {
    const auto& ranges = RedadLevelRefund();
    if (ranges.empty()) return {};
    // Finds the first range that starts above the level and steps back one, which needs the list
    // in ascending order of index. With ranges at 1, 5 and 10, level 7 finds 10 and takes 5; level
    // 12 finds none and takes 10; level 0 finds the first and keeps it, as nothing precedes it.
    const auto above = std::ranges::find_if(ranges, [&](const auto& range) { return range->Index() > level; });
    return (above == ranges.begin() ? *above : *std::prev(above))->RefundValue();
}

}  // namespace Entities
