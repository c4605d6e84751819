#pragma once

#include "Entities/Prelude.h"
#include "Entities/Quests/GameQuests.h"

namespace Entities {

/// A quest that pays a series of rewards, one per step.
class AProgressiveRewardQuestDefinition : public ANavigatableQuestDefinition {
    REFLECTED(AProgressiveRewardQuestDefinition);

public:
    const std::vector<Ref<ARewardGenerator>>& RewardGenerators() const { return _RewardGenerators; }
    int RewardCount() const { return static_cast<int>(_RewardGenerators.size()); }
    /// Clamped to the list; null for an empty one.
    Ref<ARewardGenerator> GetCurrentReward(int progress) const;
    Ref<ARewardGenerator> RewardGenerator() const override { return GetCurrentReward(0); }

private:
    std::vector<Ref<ARewardGenerator>> _RewardGenerators;
};

/// The claimed-step counter that progressive quests share.
class AProgressiveRewardQuestCommon {
public:
    /// Steps claimed.
    virtual int Progress() const { return _Progress; }
    /// Steps that the quest's progress allows.
    virtual int PossibleProgress() const = 0;

    Signal<> ProgressClaimedSignal;

protected:
    virtual ~AProgressiveRewardQuestCommon() = default;
    int _Progress = 0;
};

template <class TSaveData>
class AProgressiveRewardQuestInstance : public ABaseQuestInstance<TSaveData>, public AProgressiveRewardQuestCommon {
    REFLECTED_TEMPLATE(AProgressiveRewardQuestInstance, ABaseQuestInstance<TSaveData>) {
        FIELD(_Progress).Json("Prog");
    }

    using ABaseQuestInstance<TSaveData>::ABaseQuestInstance;

    AProgressiveRewardQuestDefinition* ProgressiveDefinition() const {
        return Cast<AProgressiveRewardQuestDefinition>(this->Definition().Get());
    }
    /// The definition's; none without one.
    const std::vector<Ref<ARewardGenerator>>& RewardGenerators() const {
        static const std::vector<Ref<ARewardGenerator>> none;
        return ProgressiveDefinition() ? ProgressiveDefinition()->RewardGenerators() : none;
    }
    int RewardCount() const { return ProgressiveDefinition() ? ProgressiveDefinition()->RewardCount() : 0; }
    Ref<ARewardGenerator> GetRewardGenerator(int index) const {
        return ProgressiveDefinition() ? ProgressiveDefinition()->GetCurrentReward(index) : nullptr;
    }
    /// Empty when there is no generator.
    Ref<IRewardInstance> GenerateReward(int index) const;
    bool IsClaimable() const override { return _Progress < PossibleProgress(); }
    void ClaimQuestRewards(SceneObject* source) override;
};

/// What a quest-point achievement remembers: points collected, and the thresholds claimed.
template <class T>
class QuestPointQuestSaveData final : public AQuestSaveData {
    REFLECTED_TEMPLATE(QuestPointQuestSaveData, AQuestSaveData) {
        FIELD(_CurrentValue).Json("val");
        FIELD(_ClaimedRewards).Json("clmRw");
    }

    T& CurrentValue() { return _CurrentValue; }
    const T& CurrentValue() const { return _CurrentValue; }
    std::vector<int>& ClaimedRewards() { return _ClaimedRewards; }
    const std::vector<int>& ClaimedRewards() const { return _ClaimedRewards; }

private:
    T _CurrentValue{};
    std::vector<int> _ClaimedRewards;
};

/// What an integer achievement remembers: its counter, and how many steps were claimed. Each achievement saves one of
/// its kinds, never the base.
class AAchievementIntSaveData : public AQuestSaveData {
    REFLECTED(AAchievementIntSaveData);

public:
    int Value = 0;
    int ClaimedRewards = 0;

protected:
    AAchievementIntSaveData() = default;
};

class SimpleIntAchievementSaveData final : public AAchievementIntSaveData {
    REFLECTED(SimpleIntAchievementSaveData);
};

class InventorySaveData final : public AAchievementIntSaveData {
    REFLECTED(InventorySaveData);

public:
    std::vector<std::string> Cards;
};

/// Daily rewards' record of progress: no kind of the quests uses it yet.
template <class T>
class DailyRewardQuestSaveData final : public AQuestSaveData {
    REFLECTED_TEMPLATE(DailyRewardQuestSaveData, AQuestSaveData) {
        FIELD(_CurrentValue).Json("val");
        FIELD(_Claimed).Json("clmd");
        FIELD(_ClaimedRewards).Json("clmRw");
    }

private:
    T _CurrentValue{};
    int _Claimed = 0;
    std::vector<int> _ClaimedRewards;
};

enum class ClaimState { Claimed, Claimable, NotClaimable };

class QuestPointProgressiveQuestDefinition final : public AProgressiveRewardQuestDefinition {
    REFLECTED(QuestPointProgressiveQuestDefinition);

public:
    Ref<AQuestInstance<>> CreateInstance() override;

    std::vector<int> _QuestPointThresholds;  ///< Rising, each at least 1.
    std::vector<Ref<AQuestCategoryDefinition>> _CategoriesToClaim;
};

/// Collects the quest points of the quests claimed in some categories, and pays one reward per threshold reached,
/// each claimed on its own. It completes when its last reward is claimed.
class QuestPointProgressiveQuestInstance final : public AProgressiveRewardQuestInstance<QuestPointQuestSaveData<int>> {
    REFLECTED(QuestPointProgressiveQuestInstance);

public:
    QuestPointProgressiveQuestInstance() = default;
    QuestPointProgressiveQuestInstance(std::vector<int> thresholds,
                                       std::vector<Ref<AQuestCategoryDefinition>> categories,
                                       QuestPointProgressiveQuestDefinition& definition);

    const std::vector<int>& QuestPointThresholds() const { return _QuestPointThresholds; }
    int Points() const { return SaveData().CurrentValue(); }
    /// Without thresholds it is complete.
    bool IsCompleted() const override;
    /// Each threshold owns an equal share of the bar.
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    bool IsClaimable() const override;
    ClaimState GetClaimState(int index) const;
    /// Pays one threshold's reward into the claim window.
    void ClaimQuestReward(SceneObject* source, int index);
    /// The card's claim button: the first threshold that can be claimed.
    void ClaimQuestRewards(SceneObject* source) override;
    /// Claimability follows the thresholds reached, not the step counter.
    int PossibleProgress() const override { return 0; }
    bool IsFullyClaimed() const;
    void SetQuestComplete() override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;

private:
    void OnQuestClaimed(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category);

    std::vector<int> _QuestPointThresholds;
    std::vector<Ref<AQuestCategoryDefinition>> _CategoriesToClaim;
};

/// Thresholds that an integer counter passes.
class AIntAchievementDefinition : public AProgressiveRewardQuestDefinition {
    REFLECTED(AIntAchievementDefinition);

public:
    const std::vector<int>& Values() const { return _Values; }

private:
    std::vector<int> _Values;
};

/// An integer counter C passing thresholds, with K steps claimed, kept in a record of the achievement's kind. No kind
/// of the game counts one yet; without thresholds it is complete with nothing to claim.
template <class TSaveData>
class AIntAchievementQuestInstance : public AProgressiveRewardQuestInstance<TSaveData> {
    static_assert(std::is_base_of_v<AAchievementIntSaveData, TSaveData>);
    REFLECTED_TEMPLATE(AIntAchievementQuestInstance, AProgressiveRewardQuestInstance<TSaveData>) {
        FIELD(_Values).Json("val");
    }

    using AProgressiveRewardQuestInstance<TSaveData>::AProgressiveRewardQuestInstance;
    /// Only an achievement's own kind is made.
    ~AIntAchievementQuestInstance() override = 0;

    std::vector<int>& Values() { return _Values; }
    const std::vector<int>& Values() const { return _Values; }
    int Counter() const { return this->SaveData().Value; }
    int ClaimedSteps() const { return this->SaveData().ClaimedRewards; }
    /// Generated anew at each read.
    const Ref<IRewardInstance>& Reward() const override;
    bool IsCompleted() const override;
    int GetCurrentIndex() const;
    bool IsClaimable() const override;
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    void ClaimQuestRewards(SceneObject* source) override;
    /// Claimability follows the steps claimed and the counter, not the step counter.
    int PossibleProgress() const override { return 0; }
    void SetQuestComplete() override;

protected:
    std::vector<int> _Values;

private:
    mutable Ref<IRewardInstance> _currentReward;
};

}  // namespace Entities
