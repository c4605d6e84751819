#pragma once

#include "Entities/Seasons/SeasonModule.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Korrin {
class IClaimMetaData;
}

namespace Entities {

class ALevelMutator;
class ChallengeLevelContext;
class SkillChoiceWindowContext;
class StageGroup;
class WorldLevelDifficultyScalingPreset;

/// A season's progress in one challenge.
class ChallengeModuleSaveData final : public ASeasonModuleSaveData {
    REFLECTED(ChallengeModuleSaveData);

public:
    int CurrentStageIndex() const { return _currentStageIndex; }
    void SetCurrentStageIndex(int index) { Store(_currentStageIndex, index); }
    int IntervalRewardsClaimed() const { return _intervalRewardsClaimed; }
    void SetIntervalRewardsClaimed(int count) { Store(_intervalRewardsClaimed, count); }
    int LastSeenStageIndex() const { return _lastSeenStageIndex; }
    void SetLastSeenStageIndex(int index) { Store(_lastSeenStageIndex, index); }

private:
    void Store(int& field, int value);

    int _currentStageIndex = 0;  ///< The floor at which the next attempt starts, from 0.
    bool _seenInProgress = false;
    bool _seenUpcoming = false;
    int _intervalRewardsClaimed = 0;
    int _lastSeenStageIndex = 0;  ///< Where the challenge's window last stood.
};

/// A challenge's progress across its seasons: the highest floor ever reached, and the checkpoint that the next season
/// starts from.
class ChallengePersistentSaveData final : public APersistentSaveRoot {
    REFLECTED(ChallengePersistentSaveData);

public:
    int MaxReachedStageIndex() const { return _maxReachedStageIndex; }
    void SetMaxReachedStageIndex(int index);
    int CheckpointStageIndex() const { return _checkpointStageIndex; }
    void SetCheckpointStageIndex(int index);

private:
    int _maxReachedStageIndex = 0;
    int _checkpointStageIndex = 0;
};

class ChallengePersistentSaveDataVariable final : public APersistentTreeVariable<ChallengePersistentSaveData> {
    REFLECTED(ChallengePersistentSaveDataVariable);
};

/// A seasonal tower of floors from a stage group. An attempt costs its price and plays a few floors in one run; a
/// checkpoint every few floors keeps the player from falling back, carries into the next season and pays once.
class ChallengeLevelModule final : public UniqueSeasonModule {
    REFLECTED(ChallengeLevelModule);

public:
    ChallengeLevelModule();

    const Ref<Entities::StageGroup>& StageGroup() const { return _StageGroup; }
    const Ref<WorldLevelDifficultyScalingPreset>& DifficultyScalingPreset() const { return _DifficultyScalingPreset; }
    const std::vector<Ref<ALevelMutator>>& LevelMutators() const { return _LevelMutators; }
    int StagesPerAttempt() const { return _StagesPerAttempt; }
    int RedadCountLimit() const { return _RedadCountLimit; }
    int CheckpointStageInterval() const { return _CheckpointStageInterval; }
    const Ref<SkillChoiceWindowContext>& InitialSkillChoice() const { return _InitialSkillChoice; }
    const Ref<SkillChoiceWindowContext>& SubsequentSkillChoices() const { return _SubsequentSkillChoices; }
    const Ref<ARewardGenerator>& SuccessfulRunRewardGenerator() const { return _SuccessfulRunRewardGenerator; }
    const Ref<ARewardGenerator>& RunRewardGenerator() const { return _RunRewardGenerator; }
    const Ref<ARewardGenerator>& CheckpointRewardGenerator() const { return _CheckpointRewardGenerator; }
    const CurrencyAmount& PricePerAttempt() const { return _PricePerAttempt; }

    /// 0 while the season has no record.
    int CurrentStageIndex() const;
    int CurrentCheckpointIndex() const { return CheckpointOf(CurrentStageIndex()); }
    /// -1 while the season has no record.
    int IntervalRewardsClaimed() const;
    void SetIntervalRewardsClaimed(int count);
    /// -1 while the season has no record.
    int LastSeenStageIndex() const;
    void SetLastSeenStageIndex(int index);
    /// -1 without a cross-season record.
    int MaxReachedStageIndex() const;
    void SetMaxReachedStageIndex(int index);

    /// Only once the season keeps a record: an unstarted challenge has reached no checkpoint.
    bool IsCheckpointRewardClaimable() const;
    GeneratorContext CurrentCheckpointRewardGeneratorContext() const;

    /// Never below the checkpoint of the current floor.
    void TrySetCurrentStage(int newStageIndex);
    /// After an attempt that started on `startStageIndex` and ended on floor `floorWithinAttempt` of it: a win climbs
    /// by the attempt's floors; a loss starts the next attempt on the floor where it fell, or one floor lower when it
    /// fell on its first.
    void MoveAfterAttempt(bool won, int startStageIndex, int floorWithinAttempt);
    /// An attempt from the current floor.
    Ref<ChallengeLevelContext> GenerateLevelContext();
    bool TryToClaimIntervalReward(const Ref<IClaimMetaData>& metaData);

    void OnSeasonStarting() override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    int CheckpointOf(int stageIndex) const;
    ChallengePersistentSaveData* PersistentData() const;
    ChallengeModuleSaveData* SaveData() const { return GetOrCreateSaveData<ChallengeModuleSaveData>(); }
    void SetCurrentStageIndex(int index);

    Ref<Entities::StageGroup> _StageGroup;
    Ref<WorldLevelDifficultyScalingPreset> _DifficultyScalingPreset;
    std::vector<Ref<ALevelMutator>> _LevelMutators;
    int _StagesPerAttempt = 3;
    int _RedadCountLimit = 3;
    int _CheckpointStageInterval = 10;
    Ref<SkillChoiceWindowContext> _InitialSkillChoice;
    Ref<SkillChoiceWindowContext> _SubsequentSkillChoices;
    Ref<ChallengePersistentSaveDataVariable> _PersistentSaveDataVariable;
    Ref<ARewardGenerator> _SuccessfulRunRewardGenerator;
    Ref<ARewardGenerator> _RunRewardGenerator;
    Ref<ARewardGenerator> _CheckpointRewardGenerator;
    CurrencyAmount _PricePerAttempt;
};

}  // namespace Entities
