#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Entities/Quests/QuestGenerateStrategies.h"
#include "Korrin/Core/Signals/SignalWithEOF.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Timer/ITimerListener.h"

namespace Korrin {
class IRequirement;
class TimerHandler;
class TypeSet;
}  // namespace Korrin

namespace Entities {

class AQuestDisplayController;

inline namespace QuestSystem {

/// What a reset, or a regeneration, does with the current quests. Stored as its number.
enum class QuestClearingStrategy { None, ClearAll, KeepClaimable, ClearClaimed, ClearAllIncludingArchive };

/// A group of quest definitions and the player's quests made from them, current and archived, kept in the quest save
/// under its id. It decides how quests are generated and cleared, and lets the player swap one a day. It generates
/// nothing by itself: a subclass, a group, the manager or a season resets it.
class AQuestCategoryDefinition : public SavedDefinition {
    REFLECTED(AQuestCategoryDefinition);

public:
    using QuestSignal = Signal<Ref<AQuestInstance<>>, Ref<AQuestCategoryDefinition>>;

    AQuestCategoryDefinition();

    /// Until the next local midnight.
    virtual TimeSpan SwapCooldown() const;
    virtual void ResetQuests(std::optional<QuestClearingStrategy> clearingStrategy = std::nullopt);
    virtual void ReRunQuestGeneration(QuestClearingStrategy clearingStrategy);
    /// The authored context, initialised with this category; null when none is authored.
    virtual IQuestGenerateStrategyContext* GetStrategyContext();
    /// Archives that one quest.
    virtual void RemoveQuest(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category);
    /// Unregisters the current quests; the category stays initialised.
    virtual void Destroy();
    /// What its own quest definitions need; those that only a strategy lists are not asked.
    void PopulateDependencies(TypeSet& dependencies) const;

    const Ref<AQuestGenerateStrategy>& GenerateStrategy() const { return _GenerateStrategy; }
    const LocalizedString& LocalizedName() const { return _LocalizedName; }
    const Ref<IRequirement>& UnlockRequirement() const { return _UnlockRequirement; }
    /// What the category's quests need before they progress; none lets them progress always.
    const Ref<IRequirement>& CategoryProgressionRequirement() const { return _CategoryProgressionRequirement; }
    /// The view for this category's quests, for the game's views to choose; null for none.
    const Ref<AQuestDisplayController>& QuestDisplayOverride() const { return _QuestDisplayOverride; }
    bool KeepArchivedQuests() const { return _KeepArchivedQuests; }
    bool RemoveQuestOnComplete() const { return _RemoveQuestOnComplete; }
    bool AllowSwapQuests() const { return _AllowSwapQuests; }
    const QuestDefinitionList& Quests() const { return _Quests; }
    bool IsUnlocked() const;
    bool IsInitialized() const { return _isInitialized; }
    void SetIsInitialized(bool initialized) { _isInitialized = initialized; }
    bool CanProgress() const;
    int ResetsCount() const;
    bool HasAnyClaimableRewards() const;
    bool HasAnyUncompletedQuests() const;
    bool HasAnyNewQuests() const;
    /// At least one current quest, all of them completed and claimed.
    bool IsCompletedAndClaimed() const;
    bool CanSwapQuest() const;
    std::string QuestSwapTimerID() const { return UniqueID() + "SwapTimer"; }
    /// Whether the category's timers can be followed yet: always without a running game, else once it has loaded.
    static bool CanShowTimerListeners();

    const QuestList& GetCurrentQuests() const;
    const QuestList& GetArchivedQuests() const;
    QuestList GetAllQuests() const;

    /// The manager hands over the quest save; the category starts as soon as it is unlocked.
    void InitializeWhenUnlocked(const Ref<QuestDataSO>& data);
    void RefreshUnlockState();
    void AddQuests(const QuestList& quests);
    void ArchiveQuests(const QuestFilter& filter = {});
    void ClearQuestArchive();
    void ClearCurrentQuests();
    void ClearCurrentQuestsInProgress();
    void RegisterQuest(const Ref<AQuestInstance<>>& quest);
    void RegisterQuests(const QuestList& quests);
    void UnRegisterQuest(const Ref<AQuestInstance<>>& quest);
    void UnRegisterQuests(const QuestList& quests);
    /// Gives the player another quest in its place, once per cooldown.
    void SwapQuest(const Ref<AQuestInstance<>>& quest);
    void ReplaceQuest(const Ref<AQuestInstance<>>& oldQuest, const Ref<AQuestInstance<>>& newQuest);

    QuestSignal QuestCompletedSignal;
    QuestSignal QuestRewardClaimedSignal;
    Signal<Ref<AQuestInstance<>>, Ref<AQuestInstance<>>, Ref<AQuestCategoryDefinition>> QuestReplacedSignal;
    Signal<> QuestsWillResetSignal;
    SignalWithEOF<> StateUpdatedSignal;
    SignalWithEOF<> QuestsResetSignal;
    /// Whether a swap is available.
    Signal<bool> QuestSwapTimerUpdatedSignal;

protected:
    virtual void InitializeInternal();
    virtual void TerminateInternal();
    virtual void OnCategoryLocked();
    void PlayModeStarted() override;
    void PlayModeEnded() override;
    QuestDataSO* Data() const { return _questData.Get(); }
    void CheckContent(ContentCheck& check) const;

    TimerHandler& QuestSwapTimer() const { return *_QuestSwapTimer; }
    QuestClearingStrategy _ClearingStrategy = QuestClearingStrategy::KeepClaimable;

    /// Archives, or drops, what the strategy says; generates nothing.
    void ApplyClearingStrategy(QuestClearingStrategy strategy);

private:
    struct Forwarders {
        Weak<AQuestInstance<>> Quest;
        Action<> Completed;
        Action<> Claimed;
    };

    void Generate();
    void RegisterUnlockListener();
    void UnregisterUnlockListener();
    void OnQuestStateUpdated() { StateUpdatedSignal.Dispatch(); }
    void OnQuestCompleted(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category);
    void OnRegenerationRequested() { ReRunQuestGeneration(QuestClearingStrategy::None); }
    void OnQuestSwapTimerStateChanged(TimerState state);
    Forwarders* FindForwarders(const AQuestInstance<>& quest);

    LocalizedString _LocalizedName;
    bool _KeepArchivedQuests = true;
    bool _RemoveQuestOnComplete = false;
    Ref<IRequirement> _UnlockRequirement;
    Ref<AQuestDisplayController> _QuestDisplayOverride;
    Ref<AQuestGenerateStrategy> _GenerateStrategy;
    Ref<IQuestGenerateStrategyContext> _GenerateStrategyContext;
    bool _RegenerateOnQuestCompletion = false;
    QuestDefinitionList _Quests;
    bool _AllowSwapQuests = true;
    Ref<IQuestGenerateStrategy> _SwapGenerateStrategy;
    /// Follows the swap cooldown; the category gives it its timer id.
    Ref<TimerHandler> _QuestSwapTimer;
    Ref<IRequirement> _CategoryProgressionRequirement;

    Weak<QuestDataSO> _questData;
    std::vector<Forwarders> _forwarders;
    bool _isInitialized = false;
    bool _listensToUnlock = false;
};

}  // namespace QuestSystem

}  // namespace Entities
