#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Entities/Quests/QuestData.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {
class ARewardGenerator;
class ICondition;
class IRequirement;
class TypeSet;
}  // namespace Korrin

namespace Entities {

class AQuestDisplayController;

inline namespace QuestSystem {

class AQuestCategoryDefinition;

/// What a quest is: when it may be generated, shown and progress, what it pays and what it is called. Its instance is
/// the player's copy of it.
class AQuestDefinition : public SavedDefinition {
    REFLECTED(AQuestDefinition);

public:
    virtual Ref<ARewardGenerator> RewardGenerator() const = 0;
    /// Null when it has no title.
    virtual const LocalizedString* TitleLocalized() const = 0;
    /// Null when it makes none: callers pass over such a result.
    virtual Ref<AQuestInstance<>> CreateInstance() = 0;
    virtual Ref<IRewardInstance> GenerateReward() = 0;
    virtual int QuestPointsForCompletion() const = 0;
    virtual void PopulateLocalizeParams(LocalizedString&) const {}
    /// A test of code's own that may keep it from being generated.
    virtual bool EvaluateScriptAvailabilityCondition() const { return true; }
    /// The services that its quests need, for the quest service's own list.
    virtual void PopulateDependencies(TypeSet& dependencies) const {}

    /// Whether a strategy may generate it now.
    bool EvaluateAvailabilityCondition() const;
    bool IsVisible() const;
    bool CanProgress() const;
    /// Null without such a requirement.
    Signal<>* VisibilityChangedSignal() const;
    Signal<>* ProgressionChangedSignal() const;
    /// The view of its own for this quest, for the game's views to choose; null for none.
    const Ref<AQuestDisplayController>& QuestDisplayOverride() const { return _QuestDisplayOverride; }

private:
    Ref<ICondition> _AvailabilityCondition;
    Ref<AQuestDisplayController> _QuestDisplayOverride;
    Ref<IRequirement> _VisibilityRequirement;
    Ref<IRequirement> _ProgressionRequirement;
};

/// Stands for a saved id that no definition bears any more: it makes nothing and pays nothing.
class InvalidatedQuestDefinition final : public AQuestDefinition {
    REFLECTED(InvalidatedQuestDefinition);

public:
    Ref<ARewardGenerator> RewardGenerator() const override { return nullptr; }
    const LocalizedString* TitleLocalized() const override { return nullptr; }
    Ref<AQuestInstance<>> CreateInstance() override { return nullptr; }
    Ref<IRewardInstance> GenerateReward() override { return nullptr; }
    int QuestPointsForCompletion() const override { return 0; }
};

/// Saves store quest definitions by id.
class QuestDefinitionsTranslator final
    : public ADefinitionsTranslator<AQuestDefinition, QuestDefinitionsTranslator, InvalidatedQuestDefinition> {
    REFLECTED(QuestDefinitionsTranslator);
};

/// The base of what a quest remembers of its progress.
class AQuestSaveData : public Object {
    REFLECTED(AQuestSaveData);
};

/// One value of progress: a counter, a set of days, a list of stages.
template <class T>
class PrimitiveQuestSaveData final : public AQuestSaveData {
    REFLECTED_TEMPLATE(PrimitiveQuestSaveData, AQuestSaveData) { FIELD(_CurrentValue).Json("val"); }

    /// Writing marks nothing dirty: the quest that owns it does.
    T& CurrentValue() { return _CurrentValue; }
    const T& CurrentValue() const { return _CurrentValue; }

private:
    T _CurrentValue{};
};

/// The player's copy of a quest, as categories, strategies and views see it.
class IQuestInstance : public virtual Object {
public:
    virtual const Ref<AQuestDefinition>& Definition() const = 0;
    virtual void SetDefinition(Ref<AQuestDefinition> definition) = 0;
    virtual const Ref<IRewardInstance>& Reward() const = 0;
    virtual void SetReward(Ref<IRewardInstance> reward) = 0;
    virtual AQuestSaveData* BaseSaveData() = 0;
    virtual bool IsClaimed() const = 0;
    virtual bool IsClaimable() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool CanProgress() const = 0;
    /// 0 to 1.
    virtual float CurrentProgress() const = 0;
    virtual bool IsNew() const = 0;
    virtual void SetIsNew(bool isNew) = 0;
    /// Seconds of engagement.
    virtual int64_t TimeReceived() const = 0;
    virtual void SetTimeReceived(int64_t seconds) = 0;
    virtual const std::optional<int64_t>& TimeCompleted() const = 0;
    virtual void SetTimeCompleted(std::optional<int64_t> seconds) = 0;
    virtual void RegisterListeners() = 0;
    virtual void UnRegisterListeners() = 0;
    virtual void SetClaimed() = 0;
    virtual std::string GetProgressText() const = 0;
    virtual std::string GetLocalizedTitle() const = 0;

    Signal<> CompletedSignal;
    Signal<> StateUpdatedSignal;
    /// The quest save listens to it.
    Signal<> SetDirtySignal;
};

/// One received quest: its definition, its reward, whether the player has seen it, when it came and when it was
/// completed, in seconds of engagement. Kinds decide what completes them and claim their own rewards.
template <>
class AQuestInstance<void> : public virtual IQuestInstance {
    REFLECTED(AQuestInstance);

public:
    AQuestInstance() = default;
    /// Stamps the time received; a quest without a reward gets an empty one, so that it can still be claimed.
    AQuestInstance(Ref<AQuestDefinition> definition, Ref<IRewardInstance> reward);

    const Ref<AQuestDefinition>& Definition() const override { return _Definition; }
    void SetDefinition(Ref<AQuestDefinition> definition) override { _Definition = std::move(definition); }
    const Ref<IRewardInstance>& Reward() const override { return _Reward; }
    void SetReward(Ref<IRewardInstance> reward) override { _Reward = std::move(reward); }

    bool IsClaimed() const override;
    bool IsClaimable() const override { return IsCompleted() && !IsClaimed(); }
    bool IsVisible() const override;
    bool CanProgress() const override;
    /// False for the quest of a definition that is gone.
    bool IsValid() const;

    bool IsNew() const override { return _IsNew; }
    void SetIsNew(bool isNew) override;
    int64_t TimeReceived() const override { return _TimeReceived; }
    void SetTimeReceived(int64_t seconds) override;
    const std::optional<int64_t>& TimeCompleted() const override { return _TimeCompleted; }
    void SetTimeCompleted(std::optional<int64_t> seconds) override;

    const Weak<AQuestCategoryDefinition>& Category() const { return _category; }
    void SetCategory(Weak<AQuestCategoryDefinition> category) { _category = std::move(category); }

    /// Subscribes to whatever makes it progress.
    void RegisterListeners() override {}
    void UnRegisterListeners() override {}
    /// Once the reward has been claimed.
    virtual void OnRewardClaimed() { SetClaimed(); }
    virtual void PopulateLocalizeParams(LocalizedString& text) const;

    /// After each change of progress: reports completion once.
    void InvokeStateUpdated();
    void SetDirty() { SetDirtySignal.Dispatch(); }
    void SetClaimed() override;
    std::string GetLocalizedTitle() const override;

    Signal<> RewardClaimedSignal;

private:
    void AfterRead();

    Ref<AQuestDefinition> _Definition;
    Ref<IRewardInstance> _Reward;
    bool _IsNew = true;
    int64_t _TimeReceived = 0;
    std::optional<int64_t> _TimeCompleted;
    Weak<AQuestCategoryDefinition> _category;
};

/// A quest whose progress is a TSaveData, made with it and read back with it.
template <class TSaveData>
class AQuestInstance : public AQuestInstance<> {
    static_assert(std::is_base_of_v<AQuestSaveData, TSaveData> && std::is_default_constructible_v<TSaveData>,
                  "a quest's progress is a quest save data that can be made empty");
    REFLECTED_TEMPLATE(AQuestInstance, AQuestInstance<>) { FIELD(_SaveData).Json("saveData"); }

    AQuestInstance() = default;
    AQuestInstance(Ref<AQuestDefinition> definition, Ref<IRewardInstance> reward)
        : AQuestInstance<>(std::move(definition), std::move(reward)), _SaveData(New<TSaveData>()) {}

    /// A save without it gets a fresh one.
    TSaveData& SaveData() {
        if (!_SaveData) _SaveData = New<TSaveData>();
        return *_SaveData;
    }
    const TSaveData& SaveData() const { return const_cast<AQuestInstance*>(this)->SaveData(); }
    AQuestSaveData* BaseSaveData() override { return &SaveData(); }

private:
    Ref<TSaveData> _SaveData;
};

}  // namespace QuestSystem

}  // namespace Entities
