#include "Entities/Level/GameplayGlobalData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/BoostAbility/BoostAbilityConfig.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT_STRUCT(StageEnergyCostConfig) {
    FIELD(BaseCost);
    FIELD(IncrementEveryNStages);
    FIELD(Increment);
    FIELD(MaxCost);
}

REFLECT_STRUCT(UnitNavigationConfig) {
    FIELD(MoveDistanceFromTarget);
    FIELD(SlowdownZoneOffset);
    FIELD(SlowdownEase);
    FIELD(TargetOffsetRange);
    FIELD(DodgeSmoothCurve);
}

REFLECT(LevelCostRangeListElement, ARangeIndexListElement) {
    FIELD(RefundValue);
}

REFLECT(GameplayGlobalData, AGlobalDataObject) {
    FIELD(PlayerLayerMask).Required();
    FIELD(GroundEnemyLayerMask).Required();
    FIELD(FlyingEnemyLayerMask).Required();
    FIELD(EnvironmentLayerMask).Required();
    FIELD(DefaultRedadDefinition).Json("_DefaultRedadDefinition");
    FIELD(SpawnDefaultRedadCondition).Json("_SpawnDefaultRedadCondition");
    FIELD(FreeRerollsPerRun).Json("_FreeRerollsPerRun");
    FIELD(AdRerollsPerRun).Json("_AdRerollsPerRun");
    FIELD(MaxRedadLevel).Json("_MaxRedadLevel");
    FIELD(DepotRedadCount).Json("_DepotRedadCount");
    FIELD(BasePlayerMaxHealth).Json("_BasePlayerMaxHealth");
    FIELD(BasePlayerCriticalChance).Json("_BasePlayerCriticalChance");
    FIELD(BasePlayerCriticalMultiplier).Json("_BasePlayerCriticalMultiplier");
    FIELD(BasePlayerMaxShield).Json("_BasePlayerMaxShield");
    FIELD(BasePlayerDodgeChance).Json("_BasePlayerDodgeChance");
    FIELD(DefeatRewardMinSurvivedTime).Json("_DefeatMinSurvivedTime");
    FIELD(RedadLevelRefund);
    FIELD(UnitNavigation);
    FIELD(ManualAimTargetTemplate);
    FIELD(DefaultBoostAbility).Required();
    FIELD(StageEnergyCost);
    FIELD(WaveReward);
    FIELD(NormalRunRewardGenerator);
    FIELD(HardRunRewardGenerator);
    FIELD(ShopWindow);
    FIELD(HardCurrencyShopWindow);
    FIELD(EnergyCurrencyShopWindow);
    FIELD(ShopScreen);
}

int StageEnergyCostConfig::GetEnergyCostForStage(int stageIndex) const {
    if (IncrementEveryNStages <= 0 || Increment <= 0) return BaseCost;
    const int64_t cost = BaseCost + int64_t{stageIndex / IncrementEveryNStages} * Increment;
    return Math::Clamp(Math::SaturateToInt(cost), 0, MaxCost);
}

const Ref<ARewardGenerator>& GameplayGlobalData::GetRunRewardGenerator(StageDiffMode stageDiffMode) const {
    switch (stageDiffMode) {
        case StageDiffMode::Normal: return NormalRunRewardGenerator;
        case StageDiffMode::Hard: return HardRunRewardGenerator;
    }
    throw std::out_of_range("stageDiffMode");
}

CurrencyAmount GameplayGlobalData::GetRefundForLevel(int level) const {
    if (RedadLevelRefund.empty()) return {};
    const auto above =
        std::ranges::find_if(RedadLevelRefund, [&](const auto& range) { return range->Index() > level; });
    return (above == RedadLevelRefund.begin() ? *above : *std::prev(above))->RefundValue;
}

}  // namespace Entities
