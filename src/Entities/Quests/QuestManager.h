#pragma once

#include "Engine/Signals/Promise.h"
#include "Entities/Prelude.h"
#include "Entities/Quests/QuestCategory.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
class GlobalNotificationHolder;
class IRequirement;
class PersistentIntVariable;
class SharedRequirement;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class AQuestDisplayController;

// The quest system's own service; the game's quest service below builds on it.
inline namespace QuestSystem {

/// The quest service: the categories, the quest save, and the categories' signals as its own. It starts one category a
/// frame while the game loads.
class QuestManager : public ALoadableServiceManager<QuestManager> {
    REFLECTED(QuestManager);

public:
    using QuestSignal = AQuestCategoryDefinition::QuestSignal;

    const std::vector<Ref<AQuestCategoryDefinition>>& QuestCategories() const { return _QuestCategories; }
    /// The view for quests that name none of their own, for the game's views to choose.
    const Ref<AQuestDisplayController>& DefaultQuestDisplay() const { return _DefaultQuestDisplay; }
    /// Null when no variable is authored.
    QuestDataSO* GetQuestDataSO() const;
    /// Where the quest's claim stands in the save, as the wallet's ledger names a path: this round's quest of its
    /// category, told from another round's by when it was received.
    std::string ClaimLedgerPath(const AQuestInstance<>& quest) const;
    DirtyFlag QuestChangedDirtyFlag() const;
    void SetQuestChangedDirtyFlag(DirtyFlag flag);
    bool HasAnyClaimableRewards() const;
    bool HasAnyNewQuests() const;
    /// A season adds its categories while it runs.
    void AddQuestCategory(const Ref<AQuestCategoryDefinition>& category);
    bool RemoveQuestCategory(const Ref<AQuestCategoryDefinition>& category);
    void ResetAllCategories();
    void ClearCurrentQuests();
    void ClearQuestArchive();

    SignalWithEOF<> StateUpdatedSignal;
    QuestSignal QuestCompletedSignal;
    QuestSignal QuestRewardClaimedSignal;
    Signal<Ref<AQuestInstance<>>, Ref<AQuestInstance<>>, Ref<AQuestCategoryDefinition>> QuestReplacedSignal;

    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    /// The last step of loading; a subclass that waits for other work first runs this one after it.
    virtual Task<> FinalizeLoading();
    /// Hands every category the quest save, one a frame.
    Task<> InitializeCategories();

protected:
    void OnDestroy() override;

private:
    void Subscribe(AQuestCategoryDefinition& category);
    void Unsubscribe(AQuestCategoryDefinition& category);
    void OnCategoryStateUpdated() { StateUpdatedSignal.Dispatch(); }
    void OnQuestCompleted(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category) {
        QuestCompletedSignal.Dispatch(std::move(quest), std::move(category));
    }
    void OnQuestRewardClaimed(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category) {
        QuestRewardClaimedSignal.Dispatch(std::move(quest), std::move(category));
    }
    void OnQuestReplaced(Ref<AQuestInstance<>> oldQuest, Ref<AQuestInstance<>> newQuest,
                         Ref<AQuestCategoryDefinition> category) {
        QuestReplacedSignal.Dispatch(std::move(oldQuest), std::move(newQuest), std::move(category));
    }

    std::vector<Ref<AQuestCategoryDefinition>> _QuestCategories;
    Ref<QuestsDataVariable> _QuestsDataVariable;
    Ref<AQuestDisplayController> _DefaultQuestDisplay;
};

}  // namespace QuestSystem

/// Counts a category's new or claimable quests into a badge.
struct QuestCategoryNotification {
    REFLECTED_STRUCT(QuestCategoryNotification);

    QuestCategoryNotification() = default;
    QuestCategoryNotification(Ref<AQuestCategoryDefinition> category, Ref<GlobalNotificationHolder> holder,
                              bool notifyWhenNew, bool notifyWhenClaimable, Ref<IRequirement> requirement = nullptr)
        : _Category(std::move(category)),
          _NotificationHolder(std::move(holder)),
          _NotificationRequirement(std::move(requirement)),
          _NotifyWhenNew(notifyWhenNew),
          _NotifyWhenClaimable(notifyWhenClaimable) {}

    const Ref<AQuestCategoryDefinition>& Category() const { return _Category; }
    const Ref<GlobalNotificationHolder>& NotificationHolder() const { return _NotificationHolder; }
    bool IsRequirementSatisfied() const;
    void UpdateNotification() const;
    void RegisterListeners(Object& owner);
    void UnregisterListeners(Object& owner);

private:
    Ref<AQuestCategoryDefinition> _Category;
    Ref<GlobalNotificationHolder> _NotificationHolder;
    Ref<IRequirement> _NotificationRequirement;  ///< None: always.
    bool _NotifyWhenNew = false;
    bool _NotifyWhenClaimable = true;
    Action<> _update;
};

}  // namespace Entities

namespace Entities::inline Quests::inline Scripts {

/// The game's quest service: the framework's, with badges per category and the day the daily challenges unlocked.
class GameQuestManager final : public QuestManager {
    REFLECTED(GameQuestManager);

public:
    const std::vector<Ref<WindowDefinition>>& NotificationsAllowedWindows() const {
        return _NotificationsAllowedWindows;
    }
    /// Resolved once the badges have their first counts.
    Promise<>& WhenInitialized() { return _whenInitialized; }
    void RefreshWeeklyChallengeUnlockState();

    void PopulateDependencies(TypeSet& dependencies) const override;
    /// Loads the categories, then gives the badges their first counts and hooks the unlock day.
    Task<> FinalizeLoading() override;

protected:
    void OnDestroy() override;

private:
    std::vector<QuestCategoryNotification> _Notifications;
    std::vector<Ref<WindowDefinition>> _NotificationsAllowedWindows;
    Ref<SharedRequirement> _DailyChallengeUnlockRequirement;
    Ref<PersistentIntVariable> _DailyChallengeUnlockDayVariable;  ///< Below 0 until recorded.
    Promise<> _whenInitialized;
    bool _listensToUnlock = false;
};

}  // namespace Entities::inline Quests::inline Scripts

namespace Entities {

inline namespace QuestSystem {

/// Reports claims and swaps of quests.
class QuestsAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(QuestsAnalyticsModule);

public:
    static constexpr const char* EVENT_QUEST_CLAIMED = "quest_claimed";
    static constexpr const char* EVENT_QUEST_REPLACED = "quest_replaced";
    static constexpr const char* PARAM_QUEST_CATEGORY = "quest_category";
    static constexpr const char* PARAM_QUEST_ID = "quest_id";

    void RegisterListeners() override;

private:
    void OnQuestManager(Weak<QuestManager> quests);
    void OnQuestClaimed(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category);
    void OnQuestReplaced(Ref<AQuestInstance<>> oldQuest, Ref<AQuestInstance<>> newQuest,
                         Ref<AQuestCategoryDefinition> category);
};

}  // namespace QuestSystem

/// Holds while a quest waits for its reward to be claimed, in the Quests place where every category shows: a lesson
/// that points at the claim has something to show.
class QuestClaimableCondition final : public ICondition {
    REFLECTED(QuestClaimableCondition);

public:
    bool Evaluate() const override;
};

}  // namespace Entities
