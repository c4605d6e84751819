/*
 * Keeps a list of quest categories, initializes them during loading and answers questions about
 * them as a whole, such as whether a reward can be claimed. Loading first registers the saved
 * quest data, then takes the categories one at a time, handing each the same data before listening
 * to its signals. GameQuestManager builds on that: once the categories are done it starts the
 * notification counts and records the login day of an unlock. Claims and swaps signalled by the
 * manager become analytics events in a separate module. Teardown removes the listeners that were
 * added on the way up.
 */
#include "Entities/Quests/QuestManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Quests/QuestInstance.h"
#include "Entities/Quests/QuestViews.h"
#include "Korrin/Analytics/IAnalytics.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/GameServices/CloudSave/CloudSaveManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/RewardsAnalytics.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/UniqueLoginDaysHandler.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(QuestManager, ALoadableServiceManager<>) {
    FIELD(_QuestCategories);
    FIELD(_QuestsDataVariable).Required();
    FIELD(_DefaultQuestDisplay);
}

REFLECT_STRUCT(QuestCategoryNotification) {
    FIELD(_Category).Required();
    FIELD(_NotificationHolder).Required();
    FIELD(_NotificationRequirement);
    FIELD(_NotifyWhenNew);
    FIELD(_NotifyWhenClaimable);
}

}  // namespace Entities

namespace Entities::inline Quests::inline Scripts {

REFLECT(GameQuestManager, QuestManager) {
    FIELD(_Notifications);
    FIELD(_NotificationsAllowedWindows);
    // This field and the next are what RefreshWeeklyChallengeUnlockState works on; daily and
    // weekly name the same unlock here.
    FIELD(_DailyChallengeUnlockRequirement).Alias("_WeeklyChallengeUnlockRequirement");
    FIELD(_DailyChallengeUnlockDayVariable).Alias("_WeeklyChallengeUnlockDayVariable");
}

}  // namespace Entities::inline Quests::inline Scripts

namespace Entities {

REFLECT(QuestsAnalyticsModule, AAnalyticsModule) {}

// Null when no data variable is set, so callers test the result. Otherwise it points into the
// variable's own data, and writes through it change that data.
QuestDataSO* QuestManager::GetQuestDataSO() const {
    return _QuestsDataVariable ? &_QuestsDataVariable->Data() : nullptr;
}

// The time received is part of the path, so one definition handed out at two different times gives
// two paths. With save IDs "q", "daily" and "win3" and a time printed as 42, the result is
// "q:currQuests/daily[def=win3]/[tRec=42]/rew/clmd". It is empty when the data variable, the
// category or the definition is missing.
std::string QuestManager::ClaimLedgerPath(const AQuestInstance<>& quest) const {
    const Weak<AQuestCategoryDefinition> category = quest.Category();
    if (!_QuestsDataVariable || !category || !quest.Definition()) return {};
    return fmt::format("{}:currQuests/{}[def={}]/[tRec={}]/rew/clmd", _QuestsDataVariable->SaveID(), category->SaveID(),
                       quest.Definition()->SaveID(), quest.TimeReceived());
}

DirtyFlag QuestManager::QuestChangedDirtyFlag() const {
    return GetQuestDataSO() ? GetQuestDataSO()->QuestChangedDirtyFlag : DirtyFlag::NoChange;
}

// Without quest data the flag is dropped, and the getter goes on answering NoChange.
void QuestManager::SetQuestChangedDirtyFlag(DirtyFlag flag) {
    if (QuestDataSO* data = GetQuestDataSO()) data->QuestChangedDirtyFlag = flag;
}

REFLECT(QuestClaimableCondition, Object) {}

// False as long as no quest service can be found, so the condition can be evaluated before the
// service exists.
bool QuestClaimableCondition::Evaluate() const {
    const auto quests = AGame::TryGetService<QuestManager>();
    return quests && quests->HasAnyClaimableRewards();
}

// Null entries are skipped, and an empty list gives false.
bool QuestManager::HasAnyClaimableRewards() const {
    return std::ranges::any_of(_QuestCategories, [](const auto& c) { return c && c->HasAnyClaimableRewards(); });
}

bool QuestManager::HasAnyNewQuests() const {
    return std::ranges::any_of(_QuestCategories, [](const auto& c) { return c && c->HasAnyNewQuests(); });
}

void QuestManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<ITimerManager>();
    for (const Ref<AQuestCategoryDefinition>& category : _QuestCategories)
        if (category) category->PopulateDependencies(dependencies);
}

}  // namespace Entities

namespace Entities::inline Quests::inline Scripts {

// The load setup places the quest service after the cloud data, which may replace the quest save before the
// categories read it.
void GameQuestManager::PopulateDependencies(TypeSet& dependencies) const {
    QuestManager::PopulateDependencies(dependencies);
    dependencies.Add<BaseCloudSaveManager>();
}

}  // namespace Entities::inline Quests::inline Scripts

namespace Entities {

// The service reports its claims and swaps through the analytics module beside it, which it adds when missing.
Task<> QuestManager::LoadRoutine(ProgressCallback) {
    Owner().GetOrAddComponent<QuestsAnalyticsModule>();
    // Has to come before FinalizeLoading, which hands this same data to the categories.
    if (QuestDataSO* data = GetQuestDataSO()) data->RegisterQuests();
    co_await FinalizeLoading();
}

Task<> QuestManager::FinalizeLoading() {
    co_await InitializeCategories();
}

Task<> QuestManager::InitializeCategories() {
    const Ref<QuestDataSO> data(GetQuestDataSO());
    // A copy, because the loop suspends at each NextFrame and AddQuestCategory or
    // RemoveQuestCategory may change the member list meanwhile, which would invalidate the
    // iterators. A category added during the wait is not in the copy; AddQuestCategory initializes
    // it itself.
    const std::vector<Ref<AQuestCategoryDefinition>> categories = _QuestCategories;
    for (const Ref<AQuestCategoryDefinition>& category : categories) {
        if (!category) continue;
        category->InitializeWhenUnlocked(data);
        // Follows the initialization, so signals raised directly inside that call do not reach
        // this manager. AddQuestCategory keeps the same order.
        Subscribe(*category);
        // Spreads the work over frames: three categories wait three times, while a null entry
        // costs no wait.
        co_await NextFrame();
    }
}

// Unsubscribe mirrors this list; a signal added here needs its removal there, or the category
// keeps a listener after it is removed.
void QuestManager::Subscribe(AQuestCategoryDefinition& category) {
    category.StateUpdatedSignal.AddListener(this, &QuestManager::OnCategoryStateUpdated);
    category.QuestCompletedSignal.AddListener(this, &QuestManager::OnQuestCompleted);
    category.QuestRewardClaimedSignal.AddListener(this, &QuestManager::OnQuestRewardClaimed);
    category.QuestReplacedSignal.AddListener(this, &QuestManager::OnQuestReplaced);
}

void QuestManager::Unsubscribe(AQuestCategoryDefinition& category) {
    category.StateUpdatedSignal.RemoveListener(this, &QuestManager::OnCategoryStateUpdated);
    category.QuestCompletedSignal.RemoveListener(this, &QuestManager::OnQuestCompleted);
    category.QuestRewardClaimedSignal.RemoveListener(this, &QuestManager::OnQuestRewardClaimed);
    category.QuestReplacedSignal.RemoveListener(this, &QuestManager::OnQuestReplaced);
}

void QuestManager::AddQuestCategory(const Ref<AQuestCategoryDefinition>& category) {
    if (!category) return Debug::LogError("[QuestSystem] Cannot add null category");
    if (std::ranges::find(_QuestCategories, category) != _QuestCategories.end())
        return Debug::LogWarningFormat("[QuestSystem] Category {} already exists", category->UniqueID());
    _QuestCategories.push_back(category);
    category->InitializeWhenUnlocked(Ref<QuestDataSO>(GetQuestDataSO()));
    Subscribe(*category);
    // Sent last, so listeners that query the manager already see the new category.
    StateUpdatedSignal.Dispatch();
}

bool QuestManager::RemoveQuestCategory(const Ref<AQuestCategoryDefinition>& category) {
    const auto found = std::ranges::find(_QuestCategories, category);
    // The list may hold null entries, so a null argument can be found in it; the separate null
    // test keeps such a match from being dereferenced below.
    if (!category || found == _QuestCategories.end()) {
        Debug::LogWarning("[QuestSystem] Category not found or is null");
        return false;
    }
    // Goes before the erase, because the parameter is a reference and may be the very list element
    // that the erase overwrites or destroys. The category itself is not destroyed here, unlike in
    // OnDestroy.
    Unsubscribe(*category);
    _QuestCategories.erase(found);
    StateUpdatedSignal.Dispatch();
    return true;
}

void QuestManager::ResetAllCategories() {
    // Walks a copy, so a reset that leads to a category being added or removed does not disturb
    // the loop.
    for (const Ref<AQuestCategoryDefinition>& category : std::vector(_QuestCategories))
        if (category) category->ResetQuests();
}

void QuestManager::ClearCurrentQuests() {
    for (const Ref<AQuestCategoryDefinition>& category : _QuestCategories)
        if (category) category->ClearCurrentQuests();
    // One signal after the whole loop, so listeners see all categories cleared. ClearQuestArchive
    // sends none of its own.
    StateUpdatedSignal.Dispatch();
}

void QuestManager::ClearQuestArchive() {
    for (const Ref<AQuestCategoryDefinition>& category : _QuestCategories)
        if (category) category->ClearQuestArchive();
}

void QuestManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    for (const Ref<AQuestCategoryDefinition>& category : _QuestCategories) {
        if (!category) continue;
        // Listeners go first, so that nothing the category signals while it is destroyed comes
        // back to this manager.
        Unsubscribe(*category);
        category->Destroy();
    }
}

bool QuestCategoryNotification::IsRequirementSatisfied() const {
    return !_NotificationRequirement || _NotificationRequirement->Evaluate();
}

// A quest counts once, new or claimable.
void QuestCategoryNotification::UpdateNotification() const {
    if (!_NotificationHolder) return;
    // Sets the count to 0 instead of returning early, which would leave an old count showing.
    if (!_Category || !_Category->IsUnlocked() || !IsRequirementSatisfied())
        return _NotificationHolder->SetOwnNotificationsCount(0);
    // With both switches on, a quest that is new and claimable, one only claimable and one neither
    // give 2; with only _NotifyWhenNew on they give 1.
    const auto count = std::ranges::count_if(_Category->GetCurrentQuests(), [&](const Ref<AQuestInstance<>>& quest) {
        return quest && ((_NotifyWhenNew && quest->IsNew()) || (_NotifyWhenClaimable && quest->IsClaimable()));
    });
    _NotificationHolder->SetOwnNotificationsCount(static_cast<int>(count));
}

void QuestCategoryNotification::RegisterListeners(Object& owner) {
    // Kept as a member because UnregisterListeners has to pass the same action back. The lambda
    // captures this notification's address, so it must not be moved or copied elsewhere while
    // registered; _Notifications must therefore not grow or shrink in that time.
    _update = Action<>(&owner, [this] { UpdateNotification(); });
    if (_Category) _Category->StateUpdatedSignal.AddListener(_update);
    if (_NotificationRequirement) _NotificationRequirement->StartListening(_update);
}

void QuestCategoryNotification::UnregisterListeners(Object&) {
    if (_Category) _Category->StateUpdatedSignal.RemoveListener(_update);
    if (_NotificationRequirement) _NotificationRequirement->StopListening(_update);
}

}  // namespace Entities

namespace Entities::inline Quests::inline Scripts {

Task<> GameQuestManager::FinalizeLoading() {
    // Awaited first, so the counts below read categories that have been through initialization.
    co_await QuestManager::FinalizeLoading();
    for (QuestCategoryNotification& notification : _Notifications) {
        // Sets the starting count directly; the listeners only cover later changes.
        notification.UpdateNotification();
        notification.RegisterListeners(*this);
    }
    if (_DailyChallengeUnlockRequirement) {
        _DailyChallengeUnlockRequirement->StartListening({this, &GameQuestManager::RefreshWeeklyChallengeUnlockState});
        // Tells OnDestroy that listening has begun, since the manager may be destroyed before
        // loading gets this far.
        _listensToUnlock = true;
        // The requirement may already be met, in which case waiting for a change could miss it.
        RefreshWeeklyChallengeUnlockState();
    }
    _whenInitialized.Dispatch();
}

// Recorded once: login-day requirements may count from it.
void GameQuestManager::RefreshWeeklyChallengeUnlockState() {
    // A negative value means not yet recorded. From -1, with the login counter at 4, the first
    // call that finds the requirement met stores 4; later calls see 4 and return here, so the day
    // does not move. A stored 0 counts as recorded too.
    if (!_DailyChallengeUnlockDayVariable || _DailyChallengeUnlockDayVariable->GetValue() >= 0) return;
    if (!_DailyChallengeUnlockRequirement || !_DailyChallengeUnlockRequirement->Evaluate()) return;
    _DailyChallengeUnlockDayVariable->SetValue(UniqueLoginDaysHandler::LoginDaysCounter(), DirtyFlag::OnEndOfFrame);
}

void GameQuestManager::OnDestroy() {
    QuestManager::OnDestroy();
    if (_DailyChallengeUnlockRequirement && _listensToUnlock)
        _DailyChallengeUnlockRequirement->StopListening({this, &GameQuestManager::RefreshWeeklyChallengeUnlockState});
    for (QuestCategoryNotification& notification : _Notifications) notification.UnregisterListeners(*this);
}

}  // namespace Entities::inline Quests::inline Scripts

namespace Entities {

void QuestsAnalyticsModule::RegisterListeners() {
    AGame::OnServiceWeak<QuestManager>({this, &QuestsAnalyticsModule::OnQuestManager});
}

void QuestsAnalyticsModule::OnQuestManager(Weak<QuestManager> quests) {
    if (!quests) return;
    RegisterSignalListener(*quests, quests->QuestRewardClaimedSignal, &QuestsAnalyticsModule::OnQuestClaimed);
    RegisterSignalListener(*quests, quests->QuestReplacedSignal, &QuestsAnalyticsModule::OnQuestReplaced);
}

void QuestsAnalyticsModule::OnQuestClaimed(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category) {
    if (!quest || !category) return;
    // The reference is kept so that the reward parameters below join this same event. A quest
    // without a definition is still logged, with an empty ID.
    AnalyticsEvent& event = LogEvent(EVENT_QUEST_CLAIMED)
                                .Param(PARAM_QUEST_CATEGORY, category->UniqueID())
                                .Param(PARAM_QUEST_ID, quest->Definition() ? quest->Definition()->UniqueID() : "");
    RewardsAnalytics::ParamRewards(event, quest->Reward());
    CurrencyRewardsAnalytics::ParamsCurrenciesGainedFromReward(event, quest->Reward());
}

// Reports the quest that was given up; its replacement is left unnamed and does not enter the
// event.
void QuestsAnalyticsModule::OnQuestReplaced(Ref<AQuestInstance<>> oldQuest, Ref<AQuestInstance<>>,
                                            Ref<AQuestCategoryDefinition> category) {
    if (!oldQuest || !category) return;
    LogEvent(EVENT_QUEST_REPLACED)
        .Param(PARAM_QUEST_CATEGORY, category->UniqueID())
        .Param(PARAM_QUEST_ID, oldQuest->Definition() ? oldQuest->Definition()->UniqueID() : "");
}

}  // namespace Entities
