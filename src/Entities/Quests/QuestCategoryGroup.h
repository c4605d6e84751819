#pragma once

#include "Entities/Prelude.h"
#include "Entities/Quests/QuestCategory.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {
class PersistentIntVariable;
}

namespace Entities {

/// Several categories, watched and reset together.
class QuestCategoryGroup final : public EnhancedDataAsset {
    REFLECTED(QuestCategoryGroup);

public:
    const std::vector<Ref<AQuestCategoryDefinition>>& Categories() const { return _Categories; }
    bool HasAnyClaimableRewards() const;
    bool HasAnyUncompletedQuests() const;
    bool HasAnyNewQuests() const;
    /// True for a group without categories.
    bool IsCompletedAndClaimed() const;
    void ResetQuests();
    /// Relays its categories' signals as its own; the asset does so while it is enabled.
    void Initialize();
    void Terminate();

    AQuestCategoryDefinition::QuestSignal QuestCompletedSignal;
    AQuestCategoryDefinition::QuestSignal QuestRewardClaimedSignal;
    /// At the end of each frame in which a category of the group changed.
    SignalWithEOF<> StateUpdatedSignal;

protected:
    void PlayModeStarted() override;
    void PlayModeEnded() override;

private:
    void OnQuestCompleted(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category) {
        QuestCompletedSignal.Dispatch(std::move(quest), std::move(category));
    }
    void OnQuestRewardClaimed(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category) {
        QuestRewardClaimedSignal.Dispatch(std::move(quest), std::move(category));
    }
    void OnCategoryUpdated() { StateUpdatedSignal.Dispatch(); }

    std::vector<Ref<AQuestCategoryDefinition>> _Categories;
};

/// Met once a category's current quests are all completed and claimed; never without a category.
class IsQuestCategoryCompletedAndClaimedRequirement final : public ABoolRequirement {
    REFLECTED(IsQuestCategoryCompletedAndClaimedRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;
    bool GetValue() const override { return _Category && _Category->IsCompletedAndClaimed(); }

private:
    void OnUpdated() { StateChangedSignal().Dispatch(); }

    Ref<AQuestCategoryDefinition> _Category;
};

/// Met once every category of a group is completed and claimed; never without a group.
class IsQuestCategoryGroupCompletedAndClaimedRequirement final : public ABoolRequirement {
    REFLECTED(IsQuestCategoryGroupCompletedAndClaimedRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;
    bool GetValue() const override { return _CategoryGroup && _CategoryGroup->IsCompletedAndClaimed(); }

private:
    void OnUpdated() { StateChangedSignal().Dispatch(); }

    Ref<QuestCategoryGroup> _CategoryGroup;
};

/// Resets a group by itself once it is completed and claimed, a limited number of times over the player's life.
class QuestCategoryGroupResetController final : public Component {
    REFLECTED(QuestCategoryGroupResetController);

public:
    void CheckForReset();

private:
    void OnWake() override;
    void OnDestroy() override;

    Ref<QuestCategoryGroup> _CategoryGroup;
    int _MaxResetsCount = -1;  ///< 0 or less: no limit.
    Ref<PersistentIntVariable> _ResetsCountVariable;
};

}  // namespace Entities
