#pragma once

#include "Engine/Assets/AssetReference.h"
#include "Engine/Tweens/AnimationCurve.h"
#include "Engine/Tweens/Ease.h"
#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Utils/ARangeIndexListElement.h"
#include "Korrin/Utils/GlobalLayerMask.h"

namespace Korrin {
class ICondition;
class ARewardGenerator;
class ScreenDefinition;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class ARedadDefinition;
class BoostAbilityConfig;

/// What it costs to start a stage.
struct StageEnergyCostConfig {
    REFLECTED_STRUCT(StageEnergyCostConfig);

    int GetEnergyCostForStage(int stageIndex) const;

    int BaseCost = 0;
    int IncrementEveryNStages = 0;
    int Increment = 0;
    int MaxCost = 0;
};

/// How enemies close in on the base.
struct UnitNavigationConfig {
    REFLECTED_STRUCT(UnitNavigationConfig);

    float MoveDistanceFromTarget = 0;
    float SlowdownZoneOffset = 0;
    Ease SlowdownEase = Ease::Linear;
    float TargetOffsetRange = 0;
    AnimationCurve DodgeSmoothCurve;
};

/// What a tower is refunded at, from one level up to the next element's.
class LevelCostRangeListElement final : public ARangeIndexListElement {
    REFLECTED(LevelCostRangeListElement);

public:
    CurrencyAmount RefundValue;
};

/// The tuning that every battle shares: `GameplayGlobalData::Instance()->FreeRerollsPerRun`.
class GameplayGlobalData final : public AGlobalDataObject<GameplayGlobalData> {
    REFLECTED(GameplayGlobalData);

public:
    const Ref<ARewardGenerator>& GetRunRewardGenerator(StageDiffMode stageDiffMode) const;
    CurrencyAmount GetRefundForLevel(int level) const;

    Ref<GlobalLayerMask> PlayerLayerMask;
    Ref<GlobalLayerMask> GroundEnemyLayerMask;
    Ref<GlobalLayerMask> FlyingEnemyLayerMask;
    Ref<GlobalLayerMask> EnvironmentLayerMask;  ///< A projectile that enters it is destroyed.

    Ref<ARedadDefinition> DefaultRedadDefinition;
    Ref<ICondition> SpawnDefaultRedadCondition;  ///< Whether a run begins with the keep standing.
    int MaxRedadLevel = 0;
    int DepotRedadCount = 0;
    std::vector<Ref<LevelCostRangeListElement>> RedadLevelRefund;

    int FreeRerollsPerRun = 1;
    int AdRerollsPerRun = 5;

    int BasePlayerMaxHealth = 0;
    float BasePlayerCriticalChance = 0;
    float BasePlayerCriticalMultiplier = 0;
    float BasePlayerMaxShield = 0;
    float BasePlayerDodgeChance = 0;

    UnitNavigationConfig UnitNavigation;
    AssetReference<SceneObject> ManualAimTargetTemplate;
    Ref<BoostAbilityConfig> DefaultBoostAbility;

    StageEnergyCostConfig StageEnergyCost;
    CurrencyAmount WaveReward;
    Ref<ARewardGenerator> NormalRunRewardGenerator;
    Ref<ARewardGenerator> HardRunRewardGenerator;
    UTimeSpan DefeatRewardMinSurvivedTime = TimeSpan::FromSeconds(1);  ///< A lost run that was shorter pays nothing.

    Ref<WindowDefinition> ShopWindow;
    Ref<WindowDefinition> HardCurrencyShopWindow;
    Ref<WindowDefinition> EnergyCurrencyShopWindow;
    Ref<ScreenDefinition> ShopScreen;
};

}  // namespace Entities
