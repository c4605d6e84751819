#pragma once

#include "Engine/Assets/AssetReference.h"
#include "Engine/Tweens/AnimationCurve.h"
#include "Engine/Tweens/Ease.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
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

class BonusHexPricingDefinition;
class BoostAbilityConfig;

/// What it costs to start a stage.
struct StageEnergyCostConfig {
    REFLECTED_STRUCT(StageEnergyCostConfig);

public:
    StageEnergyCostConfig() = default;
    StageEnergyCostConfig(int baseCost, int incrementEveryNStages, int increment, int maxCost)
        : _BaseCost(baseCost),
          _IncrementEveryNStages(incrementEveryNStages),
          _Increment(increment),
          _MaxCost(maxCost) {}

    int GetEnergyCostForStage(int stageIndex) const;

    int BaseCost() const { return _BaseCost; }
    int IncrementEveryNStages() const { return _IncrementEveryNStages; }
    int Increment() const { return _Increment; }
    int MaxCost() const { return _MaxCost; }

private:
    int _BaseCost = 0;
    int _IncrementEveryNStages = 0;
    int _Increment = 0;
    int _MaxCost = 0;
};

/// How enemies close in on the base.
struct UnitNavigationConfig {
    REFLECTED_STRUCT(UnitNavigationConfig);

public:
    float MoveDistanceFromTarget() const { return _MoveDistanceFromTarget; }
    float SlowdownZoneOffset() const { return _SlowdownZoneOffset; }
    Ease SlowdownEase() const { return _SlowdownEase; }
    float TargetOffsetRange() const { return _TargetOffsetRange; }
    const AnimationCurve& DodgeSmoothCurve() const { return _DodgeSmoothCurve; }

private:
    float _MoveDistanceFromTarget = 0;
    float _SlowdownZoneOffset = 0;
    Ease _SlowdownEase = Ease::Linear;
    float _TargetOffsetRange = 0;
    AnimationCurve _DodgeSmoothCurve;
};

/// What a tower is refunded at, from one level up to the next element's.
class LevelCostRangeListElement final : public ARangeIndexListElement {
    REFLECTED(LevelCostRangeListElement);

public:
    const CurrencyAmount& RefundValue() const { return _RefundValue; }

private:
    CurrencyAmount _RefundValue;
};

/// The tuning that every battle shares: `GameplayGlobalData::Instance()->FreeRerollsPerRun()`.
class GameplayGlobalData final : public AGlobalDataObject<GameplayGlobalData> {
    REFLECTED(GameplayGlobalData);

public:
    /// Throws for a mode that is neither.
    const Ref<ARewardGenerator>& GetRunRewardGenerator(StageDiffMode stageDiffMode) const;
    /// The element whose range holds the level; the first below them all, the last above them all.
    CurrencyAmount GetRefundForLevel(int level) const;

    LayerMask PlayerLayerMask() const { return _PlayerLayerMask->Mask(); }
    LayerMask GroundEnemyLayerMask() const { return _GroundEnemyLayerMask->Mask(); }
    LayerMask FlyingEnemyLayerMask() const { return _FlyingEnemyLayerMask->Mask(); }
    /// A projectile that enters it is destroyed.
    LayerMask EnvironmentLayerMask() const { return _EnvironmentLayerMask->Mask(); }

    const Ref<ARedadDefinition<>>& DefaultRedadDefinition() const { return _DefaultRedadDefinition; }
    /// Whether a run begins with the keep standing.
    const Ref<ICondition>& SpawnDefaultRedadCondition() const { return _SpawnDefaultRedadCondition; }
    int FreeRerollsPerRun() const { return _FreeRerollsPerRun; }
    int AdRerollsPerRun() const { return _AdRerollsPerRun; }
    int MaxRedadLevel() const { return _MaxRedadLevel; }
    int DepotRedadCount() const { return _DepotRedadCount; }

    int BasePlayerMaxHealth() const { return _BasePlayerMaxHealth; }
    float BasePlayerCriticalChance() const { return _BasePlayerCriticalChance; }
    float BasePlayerCriticalMultiplier() const { return _BasePlayerCriticalMultiplier; }
    float BasePlayerMaxShield() const { return _BasePlayerMaxShield; }
    float BasePlayerDodgeChance() const { return _BasePlayerDodgeChance; }

    const Ref<BoostAbilityConfig>& DefaultBoostAbility() const { return _DefaultBoostAbility; }
    const Ref<BonusHexPricingDefinition>& BonusHexPricing() const { return _BonusHexPricingDefinition; }
    const CurrencyAmount& WaveReward() const { return _WaveReward; }
    const Ref<ARewardGenerator>& NormalRunRewardGenerator() const { return _NormalRunRewardGenerator; }
    const Ref<ARewardGenerator>& HardRunRewardGenerator() const { return _HardRunRewardGenerator; }
    /// A lost run that was shorter pays nothing.
    TimeSpan DefeatRewardMinSurvivedTime() const { return _DefeatMinSurvivedTime; }
    const std::vector<Ref<LevelCostRangeListElement>>& RedadLevelRefund() const { return _RedadLevelRefund; }
    const UnitNavigationConfig& UnitNavigation() const { return _UnitNavigationConfig; }
    const AssetReference<SceneObject>& ManualAimTargetTemplate() const { return _ManualAimTargetTemplate; }

    const Ref<WindowDefinition>& ShopWindow() const { return _ShopWindow; }
    const Ref<WindowDefinition>& HardCurrencyShopWindow() const { return _HardCurrencyShopWindow; }
    const Ref<WindowDefinition>& EnergyCurrencyShopWindow() const { return _EnergyCurrencyShopWindow; }
    const Ref<ScreenDefinition>& ShopScreen() const { return _ShopScreen; }
    const StageEnergyCostConfig& StageEnergyCost() const { return _StageEnergyCostConfig; }

private:
    Ref<GlobalLayerMask> _PlayerLayerMask;
    Ref<GlobalLayerMask> _GroundEnemyLayerMask;
    Ref<GlobalLayerMask> _FlyingEnemyLayerMask;
    Ref<GlobalLayerMask> _EnvironmentLayerMask;
    Ref<ARedadDefinition<>> _DefaultRedadDefinition;
    Ref<ICondition> _SpawnDefaultRedadCondition;
    int _FreeRerollsPerRun = 1;
    int _AdRerollsPerRun = 5;
    int _MaxRedadLevel = 0;
    int _DepotRedadCount = 0;
    int _BasePlayerMaxHealth = 0;
    float _BasePlayerCriticalChance = 0;
    float _BasePlayerCriticalMultiplier = 0;
    float _BasePlayerMaxShield = 0;
    float _BasePlayerDodgeChance = 0;
    Ref<BoostAbilityConfig> _DefaultBoostAbility;
    Ref<BonusHexPricingDefinition> _BonusHexPricingDefinition;  ///< Authored; nothing in a run reads it.
    CurrencyAmount _WaveReward;
    Ref<ARewardGenerator> _NormalRunRewardGenerator;
    Ref<ARewardGenerator> _HardRunRewardGenerator;
    UTimeSpan _DefeatMinSurvivedTime = TimeSpan::FromSeconds(1);
    std::vector<Ref<LevelCostRangeListElement>> _RedadLevelRefund;
    UnitNavigationConfig _UnitNavigationConfig;
    AssetReference<SceneObject> _ManualAimTargetTemplate;
    Ref<WindowDefinition> _ShopWindow;
    Ref<WindowDefinition> _HardCurrencyShopWindow;
    Ref<WindowDefinition> _EnergyCurrencyShopWindow;
    Ref<ScreenDefinition> _ShopScreen;
    StageEnergyCostConfig _StageEnergyCostConfig;
};

}  // namespace Entities
