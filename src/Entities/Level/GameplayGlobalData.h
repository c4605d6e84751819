/*
 * Holds the tuning that battles have in common, as one registered data object read through static
 * accessors. A caller names the class and not an instance; each accessor goes through Data, which
 * dereferences the registered object, so the data has to be registered before the first read. The
 * small types beside it group related values: the energy price of a stage, the movement of enemies
 * and the refund for a range of levels. Nothing here changes the values after loading, and
 * accessors that return references point into the registered object.
 */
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
    // Takes the numbers unchecked; GetEnergyCostForStage copes with an interval of 0 or less.
    StageEnergyCostConfig(int baseCost, int incrementEveryNStages, int increment, int maxCost)
        : _BaseCost(baseCost),
          _IncrementEveryNStages(incrementEveryNStages),
          _Increment(increment),
          _MaxCost(maxCost) {}

    // The index is divided by the interval and rounded down, so with an interval of 10 the indices
    // 0 to 9 pay the base cost and 10 is the first to pay more.
    int GetEnergyCostForStage(int stageIndex) const;

    // The raw settings. What a stage really costs comes from GetEnergyCostForStage.
    int BaseCost() const { return _BaseCost; }
    int IncrementEveryNStages() const { return _IncrementEveryNStages; }
    int Increment() const { return _Increment; }
    int MaxCost() const { return _MaxCost; }

private:
    int _BaseCost = 0;
    // At 0 or less the price never rises.
    int _IncrementEveryNStages = 0;
    int _Increment = 0;
    // Caps the price only while it can rise. Left at 0 with an increase switched on, it makes
    // every stage free.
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
    // By reference, so the curve must not be kept beyond the config that owns it.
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
    // One amount for the whole range: it does not grow with the levels inside it.
    CurrencyAmount _RefundValue;
};

/// The tuning that every battle shares: `GameplayGlobalData::FreeRerollsPerRun()`.
class GameplayGlobalData final : public AGlobalDataObject<GameplayGlobalData> {
    REFLECTED(GameplayGlobalData);

public:
    using LevelCostRangeListElement = Entities::LevelCostRangeListElement;

    // Every accessor reads the registered instance, and throws while there is none.

    /// Throws for a mode that is neither.
    static const Ref<ARewardGenerator>& GetRunRewardGenerator(StageDiffMode stageDiffMode);
    /// The element whose range holds the level; the first below them all, the last above them all.
    static CurrencyAmount GetRefundForLevel(int level);

    static LayerMask PlayerLayerMask() { return Data()._PlayerLayerMask->Mask(); }
    // Ground and flying enemies have separate masks, so a caller that wants both has to ask for
    // both.
    static LayerMask GroundEnemyLayerMask() { return Data()._GroundEnemyLayerMask->Mask(); }
    static LayerMask FlyingEnemyLayerMask() { return Data()._FlyingEnemyLayerMask->Mask(); }
    /// A projectile that enters it is destroyed.
    static LayerMask EnvironmentLayerMask() { return Data()._EnvironmentLayerMask->Mask(); }

    // May be null, as the field is not marked Required.
    static const Ref<ARedadDefinition<>>& DefaultRedadDefinition() { return Data()._DefaultRedadDefinition; }
    /// Whether a run begins with the keep standing.
    static const Ref<ICondition>& SpawnDefaultRedadCondition() { return Data()._SpawnDefaultRedadCondition; }
    // Free rerolls and those for an ad are separate allowances, and neither accessor includes the
    // other.
    static int FreeRerollsPerRun() { return Data()._FreeRerollsPerRun; }
    static int AdRerollsPerRun() { return Data()._AdRerollsPerRun; }
    static int MaxRedadLevel() { return Data()._MaxRedadLevel; }
    static int DepotRedadCount() { return Data()._DepotRedadCount; }

    // Health is a whole number, while the shield below is a float.
    static int BasePlayerMaxHealth() { return Data()._BasePlayerMaxHealth; }
    static float BasePlayerCriticalChance() { return Data()._BasePlayerCriticalChance; }
    static float BasePlayerCriticalMultiplier() { return Data()._BasePlayerCriticalMultiplier; }
    static float BasePlayerMaxShield() { return Data()._BasePlayerMaxShield; }
    static float BasePlayerDodgeChance() { return Data()._BasePlayerDodgeChance; }

    static const Ref<BoostAbilityConfig>& DefaultBoostAbility() { return Data()._DefaultBoostAbility; }
    // The Get matters: an accessor named just like its type would hide that type inside the class.
    // The same goes for the navigation and energy configs.
    static const Ref<BonusHexPricingDefinition>& GetBonusHexPricingDefinition() {
        return Data()._BonusHexPricingDefinition;
    }
    static const CurrencyAmount& WaveReward() { return Data()._WaveReward; }
    // GetRunRewardGenerator chooses between this and the hard one by difficulty.
    static const Ref<ARewardGenerator>& NormalRunRewardGenerator() { return Data()._NormalRunRewardGenerator; }
    static const Ref<ARewardGenerator>& HardRunRewardGenerator() { return Data()._HardRunRewardGenerator; }
    /// A lost run that was shorter pays nothing.
    static TimeSpan DefeatRewardMinSurvivedTime() { return Data()._DefeatMinSurvivedTime; }
    // Must be in ascending order of index, because GetRefundForLevel stops at the first element
    // above the level. An empty list refunds a default amount.
    static const std::vector<Ref<LevelCostRangeListElement>>& RedadLevelRefund() { return Data()._RedadLevelRefund; }
    static const UnitNavigationConfig& GetUnitNavigationConfig() { return Data()._UnitNavigationConfig; }
    static const AssetReference<SceneObject>& ManualAimTargetTemplate() { return Data()._ManualAimTargetTemplate; }

    static const Ref<WindowDefinition>& ShopWindow() { return Data()._ShopWindow; }
    static const Ref<WindowDefinition>& HardCurrencyShopWindow() { return Data()._HardCurrencyShopWindow; }
    static const Ref<WindowDefinition>& EnergyCurrencyShopWindow() { return Data()._EnergyCurrencyShopWindow; }
    static const Ref<ScreenDefinition>& ShopScreen() { return Data()._ShopScreen; }
    // The whole config and not a price; ask it for the cost of a given stage.
    static const StageEnergyCostConfig& GetStageEnergyCostConfig() { return Data()._StageEnergyCostConfig; }

private:
    // The single way to the instance, so the accessors share one behaviour when none is
    // registered. It is const, which keeps callers from changing the shared tuning.
    static const GameplayGlobalData& Data() { return *Instance(); }

    // The four masks are assets shared by reference, and their accessors read the mask through
    // them on each call.
    Ref<GlobalLayerMask> _PlayerLayerMask;
    Ref<GlobalLayerMask> _GroundEnemyLayerMask;
    Ref<GlobalLayerMask> _FlyingEnemyLayerMask;
    Ref<GlobalLayerMask> _EnvironmentLayerMask;
    Ref<ARedadDefinition<>> _DefaultRedadDefinition;
    Ref<ICondition> _SpawnDefaultRedadCondition;
    // The initial values here and below stand wherever the data leaves a field out.
    int _FreeRerollsPerRun = 1;
    int _AdRerollsPerRun = 5;
    // 0 until the data sets it, as are the counts and player stats that follow.
    int _MaxRedadLevel = 0;
    int _DepotRedadCount = 0;
    int _BasePlayerMaxHealth = 0;
    float _BasePlayerCriticalChance = 0;
    float _BasePlayerCriticalMultiplier = 0;
    float _BasePlayerMaxShield = 0;
    float _BasePlayerDodgeChance = 0;
    // Required, unlike the pricing below.
    Ref<BoostAbilityConfig> _DefaultBoostAbility;
    Ref<BonusHexPricingDefinition> _BonusHexPricingDefinition;  ///< Authored; nothing in a run reads it.
    CurrencyAmount _WaveReward;
    Ref<ARewardGenerator> _NormalRunRewardGenerator;
    Ref<ARewardGenerator> _HardRunRewardGenerator;
    // Stored in the serialisable type and handed out as a plain TimeSpan.
    UTimeSpan _DefeatMinSurvivedTime = TimeSpan::FromSeconds(1);
    std::vector<Ref<LevelCostRangeListElement>> _RedadLevelRefund;
    UnitNavigationConfig _UnitNavigationConfig;
    AssetReference<SceneObject> _ManualAimTargetTemplate;
    Ref<WindowDefinition> _ShopWindow;
    Ref<WindowDefinition> _HardCurrencyShopWindow;
    Ref<WindowDefinition> _EnergyCurrencyShopWindow;
    Ref<ScreenDefinition> _ShopScreen;
    // Its own defaults are all 0, so a stage costs nothing until this is filled in.
    StageEnergyCostConfig _StageEnergyCostConfig;
};

}  // namespace Entities
