/*
 * Runs the life of one group of quests: it waits for an unlock requirement, then registers the
 * quests held in the shared quest data and connects timer, strategy and quest signals. Quests
 * enter through generation or a swap, and leave through a clearing strategy, a claim, a swap or a
 * lock; either way the data object changes its lists while this code attaches or detaches the
 * listeners. A quest's own signals are passed on as category signals that also name the quest and
 * the category. InitializeWhenUnlocked has to come first, because without the data object the
 * lists read as empty and adding or archiving does nothing.
 */
#include "Entities/Quests/QuestCategory.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Codec.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Quests/MultiTrackQuests.h"
#include "Entities/Quests/QuestInstance.h"
#include "Entities/Quests/QuestViews.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT(AQuestCategoryDefinition, SavedDefinition) {
    type.Check(&AQuestCategoryDefinition::CheckContent);
    FIELD(_LocalizedName);
    FIELD(_KeepArchivedQuests).Json("keep_archived");
    FIELD(_RemoveQuestOnComplete).Json("remove_completed");
    FIELD(_UnlockRequirement).Json("unlock_req");
    FIELD(_QuestDisplayOverride);
    // The enum is stored as its number, so inserting or reordering its values would change what
    // existing content means.
    FIELD(_ClearingStrategy).Json("clearing_strategy");
    FIELD(_GenerateStrategy).Json("gen_strategy");
    FIELD(_GenerateStrategyContext).Json("gen_ctx");
    FIELD(_RegenerateOnQuestCompletion).Json("gen_regen_on_quest_completion");
    FIELD(_Quests).Json("quests");
    FIELD(_AllowSwapQuests).Json("allow_swap");
    FIELD(_SwapGenerateStrategy).Json("swap_strategy");
    FIELD(_QuestSwapTimer);
    FIELD(_CategoryProgressionRequirement);
}

// The timer is made here because the class uses it without a null test. The strategies are
// defaults that content may replace, and they are tested before use.
AQuestCategoryDefinition::AQuestCategoryDefinition()
    : _GenerateStrategy(New<RandomQuestGenerateStrategy>(1)),
      _GenerateStrategyContext(New<QuestAmountGenerateStrategyContext>(0)),
      _SwapGenerateStrategy(New<UniqueRandomQuestGenerateStrategy>(1)),
      _QuestSwapTimer(New<TimerHandler>()) {}

// A multi-track category must see which steps its tracks have reached, and that is its current quests: a step that
// leaves them when it is claimed comes back at the next generation.
void AQuestCategoryDefinition::CheckContent(ContentCheck& check) const {
    if (!Cast<MultiTrackQuestGenerateStrategy>(_GenerateStrategy.Get())) return;
    if (!Cast<MultiTrackQuestGenerateStrategyContext>(_GenerateStrategyContext.Get()))
        check.Report(
            "A multi-track category needs a MultiTrackQuestGenerateStrategyContext as its GenerateStrategyContext");
    // ResetQuests returns before it generates when this list is empty, even if the strategy lists
    // quests of its own.
    if (_Quests.empty())
        check.Report("A multi-track category needs its quests in Quests too: without them it never resets");
    if (_RemoveQuestOnComplete)
        check.Report(
            "A multi-track category must keep its claimed quests: RemoveQuestOnComplete would generate them again");
}

// The clock is read once, so both uses of now fall on the same day. At 21:30 the result is 2 hours
// 30 minutes; at exactly midnight it is a full day, never zero.
TimeSpan AQuestCategoryDefinition::SwapCooldown() const {
    const DateTime now = TimerUtils::GetCurrentDateTime(DateTimeKind::Local);
    return now.Date() + TimeSpan::FromDays(1) - now;
}

bool AQuestCategoryDefinition::IsUnlocked() const {
    return !_UnlockRequirement || _UnlockRequirement->Evaluate();
}

bool AQuestCategoryDefinition::CanProgress() const {
    return !_CategoryProgressionRequirement || _CategoryProgressionRequirement->Evaluate();
}

int AQuestCategoryDefinition::ResetsCount() const {
    return Data() ? Data()->GetResetsCountForCategory(*this) : 0;
}

bool AQuestCategoryDefinition::HasAnyClaimableRewards() const {
    return std::ranges::any_of(GetCurrentQuests(), [](const auto& quest) { return quest && quest->IsClaimable(); });
}

bool AQuestCategoryDefinition::HasAnyUncompletedQuests() const {
    return std::ranges::any_of(GetCurrentQuests(), [](const auto& quest) { return quest && !quest->IsCompleted(); });
}

bool AQuestCategoryDefinition::HasAnyNewQuests() const {
    return std::ranges::any_of(GetCurrentQuests(), [](const auto& quest) { return quest && quest->IsNew(); });
}

// The test for an empty list is needed because the other two answer false when there are no
// quests, which would make an empty category count as finished.
bool AQuestCategoryDefinition::IsCompletedAndClaimed() const {
    return !GetCurrentQuests().empty() && !HasAnyUncompletedQuests() && !HasAnyClaimableRewards();
}

bool AQuestCategoryDefinition::CanShowTimerListeners() {
    return !AGame::HasInstance() || AGame::IsLoaded();
}

// Covers the category's side only: SwapQuest can still refuse, when the quest is not a current one
// or no replacement is found.
bool AQuestCategoryDefinition::CanSwapQuest() const {
    return _AllowSwapQuests && !_QuestSwapTimer->IsRunning();
}

// The static empty list gives the returned reference something to refer to before the data is
// handed over and after play mode ends.
const QuestList& AQuestCategoryDefinition::GetCurrentQuests() const {
    static const QuestList NONE;
    return Data() ? Data()->GetCurrentQuestsForCategory(*this) : NONE;
}

const QuestList& AQuestCategoryDefinition::GetArchivedQuests() const {
    static const QuestList NONE;
    return Data() ? Data()->GetQuestArchiveForCategory(*this) : NONE;
}

// A copy, current quests first and then archived ones, so later changes to the category's lists do
// not show in it.
QuestList AQuestCategoryDefinition::GetAllQuests() const {
    QuestList all = GetCurrentQuests();
    std::ranges::copy(GetArchivedQuests(), std::back_inserter(all));
    return all;
}

// The data is stored first because starting the category reads its current quests. A second call
// does no harm to the wiring: the listener is guarded by _listensToUnlock and the start by
// _isInitialized.
void AQuestCategoryDefinition::InitializeWhenUnlocked(const Ref<QuestDataSO>& data) {
    _questData = data;
    RegisterUnlockListener();
    RefreshUnlockState();
}

void AQuestCategoryDefinition::RegisterUnlockListener() {
    if (!_UnlockRequirement || _listensToUnlock) return;
    _listensToUnlock = true;
    _UnlockRequirement->StartListening({this, &AQuestCategoryDefinition::RefreshUnlockState});
}

void AQuestCategoryDefinition::UnregisterUnlockListener() {
    if (!_UnlockRequirement || !_listensToUnlock) return;
    _listensToUnlock = false;
    _UnlockRequirement->StopListening({this, &AQuestCategoryDefinition::RefreshUnlockState});
}

// Acts only when the lock state and _isInitialized disagree. A requirement that reports twice
// while it is met starts the category once; the second call finds it initialised and does nothing.
void AQuestCategoryDefinition::RefreshUnlockState() {
    const bool unlocked = IsUnlocked();
    if (unlocked && !_isInitialized) {
        InitializeInternal();
    } else if (!unlocked && _isInitialized) {
        OnCategoryLocked();
    }
}

void AQuestCategoryDefinition::InitializeInternal() {
    // Only logged: the quests already in the data are still registered below and can be finished
    // and claimed, but no new ones are generated.
    if (!_GenerateStrategy) Log::Error("[QuestSystem] - Category {} has no generator strategy!", UniqueID());
    _forwarders.clear();
    RegisterQuests(GetCurrentQuests());
    if (_AllowSwapQuests) {
        _QuestSwapTimer->SetTimerID(QuestSwapTimerID());
        // Heard from the start, so that a cooldown that ends after a restart is announced too.
        _QuestSwapTimer->SignalOnTimerStateChange.RemoveListener(
            this, &AQuestCategoryDefinition::OnQuestSwapTimerStateChanged);
        // SwapQuest makes the same connection, so the listener is removed before it is added;
        // otherwise one timer change could be announced twice.
        _QuestSwapTimer->SignalOnTimerStateChange.AddListener(this,
                                                              &AQuestCategoryDefinition::OnQuestSwapTimerStateChanged);
        _QuestSwapTimer->Enable();
    }
    // The category listens to its own signal: a claim reaches it through the quest's Claimed
    // forwarder, and RemoveQuest then archives that quest.
    if (_RemoveQuestOnComplete) QuestRewardClaimedSignal.AddListener(this, &AQuestCategoryDefinition::RemoveQuest);
    if (_GenerateStrategy) {
        _GenerateStrategy->Initialize();
        _GenerateStrategy->RequestRegenerationSignal.AddListener(this,
                                                                 &AQuestCategoryDefinition::OnRegenerationRequested);
    }
    if (_RegenerateOnQuestCompletion)
        QuestCompletedSignal.AddListener(this, &AQuestCategoryDefinition::OnQuestCompleted);
    // From here on RefreshUnlockState leaves the category alone until it locks, so these listeners
    // are not added a second time.
    _isInitialized = true;
}

// Undoes the connections of InitializeInternal but not those of the quests, which callers
// unregister themselves. The unlock listener stays too, so a category that locked can start again.
void AQuestCategoryDefinition::TerminateInternal() {
    if (_AllowSwapQuests) {
        _QuestSwapTimer->SignalOnTimerStateChange.RemoveListener(
            this, &AQuestCategoryDefinition::OnQuestSwapTimerStateChanged);
        _QuestSwapTimer->Disable();
    }
    if (_RemoveQuestOnComplete) QuestRewardClaimedSignal.RemoveListener(this, &AQuestCategoryDefinition::RemoveQuest);
    if (_GenerateStrategy) {
        // Drops every listener of this signal, not just the one this category added.
        _GenerateStrategy->RequestRegenerationSignal.RemoveAllListeners();
        _GenerateStrategy->Terminate();
    }
    QuestCompletedSignal.RemoveListener(this, &AQuestCategoryDefinition::OnQuestCompleted);
    _isInitialized = false;
}

// The current quests are cleared, not archived, so they do not pass through ArchiveQuests and no
// StateUpdatedSignal is sent from here.
void AQuestCategoryDefinition::OnCategoryLocked() {
    ClearCurrentQuests();
    TerminateInternal();
}

void AQuestCategoryDefinition::Destroy() {
    if (Data()) UnRegisterQuests(GetCurrentQuests());
}

void AQuestCategoryDefinition::PopulateDependencies(TypeSet& dependencies) const {
    for (const Ref<AQuestDefinition>& definition : _Quests)
        if (definition) definition->PopulateDependencies(dependencies);
}

void AQuestCategoryDefinition::PlayModeStarted() {
    SavedDefinition::PlayModeStarted();
    _QuestSwapTimer->Dispose();
}

// The unlock listener goes first, so that a change of the requirement cannot start the category
// again during the shutdown. Destroy does nothing once _questData is null, so it has to be called
// before this if the quests are to be unregistered.
void AQuestCategoryDefinition::PlayModeEnded() {
    UnregisterUnlockListener();
    if (_isInitialized) TerminateInternal();
    _questData = nullptr;
    _forwarders.clear();
    SavedDefinition::PlayModeEnded();
}

// Clearing with None leaves the completed quest in the current list, where its reward can still be
// claimed; new quests are added beside it.
void AQuestCategoryDefinition::OnQuestCompleted(Ref<AQuestInstance<>>, Ref<AQuestCategoryDefinition>) {
    if (_RegenerateOnQuestCompletion) ReRunQuestGeneration(QuestClearingStrategy::None);
}

void AQuestCategoryDefinition::ApplyClearingStrategy(QuestClearingStrategy strategy) {
    switch (strategy) {
        case QuestClearingStrategy::None: return;
        case QuestClearingStrategy::ClearAll: return ArchiveQuests();
        case QuestClearingStrategy::KeepClaimable:
            // The filter names what goes, not what stays: an unfinished quest with nothing to
            // claim is archived, while one with a reward waiting is kept.
            return ArchiveQuests([](const AQuestInstance<>& quest) { return !quest.IsClaimable(); });
        case QuestClearingStrategy::ClearClaimed:
            return ArchiveQuests([](const AQuestInstance<>& quest) { return quest.IsClaimed(); });
        // The order matters: the current quests move into the archive first and are then dropped
        // with it. The other way round they would remain archived.
        case QuestClearingStrategy::ClearAllIncludingArchive: ArchiveQuests(); return ClearQuestArchive();
    }
    // Reached when the stored number matches no enumerator. The switch has no default, so
    // compilers can warn when a new strategy is not handled.
    throw std::out_of_range(
        fmt::format("[QuestSystem] Clearing strategy {} does not exist", static_cast<int>(strategy)));
}

void AQuestCategoryDefinition::Generate() {
    // A category without a strategy generates nothing; the error was logged when it started.
    if (_GenerateStrategy) AddQuests(_GenerateStrategy->GenerateQuests(_Quests, GetStrategyContext()));
}

// QuestsWillResetSignal goes out while the old quests are still in place. With an empty _Quests
// the clearing still happens, but nothing is generated, the reset is not counted and
// QuestsResetSignal is not sent.
void AQuestCategoryDefinition::ResetQuests(std::optional<QuestClearingStrategy> clearingStrategy) {
    QuestsWillResetSignal.Dispatch();
    ApplyClearingStrategy(clearingStrategy.value_or(_ClearingStrategy));
    if (_Quests.empty()) return;
    Generate();
    // Counted after generating, so a strategy that reads ResetsCount during the reset still sees
    // the number from before it.
    if (Data()) Data()->IncrementResetsCountForCategory(*this);
    QuestsResetSignal.Dispatch();
}

// Not a reset: the counter and the reset signals are left alone, and an empty _Quests does not
// stop it, so a strategy with its own quests can still generate. With KeepClaimable and data
// present, StateUpdatedSignal is dispatched three times: by archiving, by adding and here.
void AQuestCategoryDefinition::ReRunQuestGeneration(QuestClearingStrategy clearingStrategy) {
    ApplyClearingStrategy(clearingStrategy);
    Generate();
    StateUpdatedSignal.Dispatch();
}

// The same context object is initialised again for each request. The category keeps ownership, so
// callers must not delete the pointer.
IQuestGenerateStrategyContext* AQuestCategoryDefinition::GetStrategyContext() {
    if (_GenerateStrategyContext) _GenerateStrategyContext->Initialize(*this);
    return _GenerateStrategyContext.Get();
}

void AQuestCategoryDefinition::RemoveQuest(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition>) {
    // Compares addresses, not definitions, so another quest made from the same definition stays.
    ArchiveQuests([&](const AQuestInstance<>& candidate) { return &candidate == quest.Get(); });
}

void AQuestCategoryDefinition::AddQuests(const QuestList& quests) {
    if (!Data()) return;
    // The data takes the quests before they are registered, so a listener that reacts during
    // registration already finds them in the category.
    Data()->AddQuests(quests, *this);
    for (const Ref<AQuestInstance<>>& quest : quests)
        if (quest) RegisterQuest(quest);
    StateUpdatedSignal.Dispatch();
}

void AQuestCategoryDefinition::ArchiveQuests(const QuestFilter& filter) {
    if (!Data()) return;
    // The data returns the quests that it moved, and just those lose their listeners; the ones
    // that the filter spared stay connected.
    UnRegisterQuests(Data()->ArchiveQuests(*this, filter));
    StateUpdatedSignal.Dispatch();
}

void AQuestCategoryDefinition::ClearQuestArchive() {
    if (!Data()) return;
    // This must be a copy: the getter returns a reference, and the next line empties the list
    // behind it. The copy also keeps the quests alive until they are unregistered.
    const QuestList archived = GetArchivedQuests();
    Data()->ClearQuestArchiveForCategory(*this);
    UnRegisterQuests(archived);
}

void AQuestCategoryDefinition::ClearCurrentQuests() {
    if (!Data()) return;
    // Copied for the same reason as in ClearQuestArchive.
    const QuestList current = GetCurrentQuests();
    Data()->ClearCurrentQuestsForCategory(*this);
    UnRegisterQuests(current);
}

void AQuestCategoryDefinition::ClearCurrentQuestsInProgress() {
    if (!Data()) return;
    // A quest goes only if all three tests fail. A progressive quest that is not complete but has
    // a step to claim therefore stays, and its reward is not lost.
    UnRegisterQuests(Data()->ClearCurrentQuestsForCategory(*this, [](const AQuestInstance<>& quest) {
        return !quest.IsClaimable() && !quest.IsClaimed() && !quest.IsCompleted();
    }));
    StateUpdatedSignal.Dispatch();
}

// The pointer leads into the _forwarders vector, so it must not be kept across a later push_back,
// which may move the entries.
AQuestCategoryDefinition::Forwarders* AQuestCategoryDefinition::FindForwarders(const AQuestInstance<>& quest) {
    const auto found =
        std::ranges::find_if(_forwarders, [&](const Forwarders& entry) { return entry.Quest.Get() == &quest; });
    return found == _forwarders.end() ? nullptr : &*found;
}

void AQuestCategoryDefinition::RegisterQuest(const Ref<AQuestInstance<>>& quest) {
    if (!quest) return;
    // A completed quest has no more progress to listen for, but the connections below are still
    // made, since its reward may be unclaimed.
    if (!quest->IsCompleted()) quest->RegisterListeners();
    quest->StateUpdatedSignal.AddListener(this, &AQuestCategoryDefinition::OnQuestStateUpdated);
    // The quest's signals carry no arguments, so each quest gets two actions that add the quest
    // and this category. They are stored because UnRegisterQuest must hand the same actions to
    // RemoveListener.
    Forwarders* forwarders = FindForwarders(*quest);
    if (!forwarders) {
        // A strong reference captured here would let the category's own list keep a quest alive
        // after it has left the data.
        const Weak<AQuestInstance<>> weak = quest;
        _forwarders.push_back({weak,
                               Action<>(this,
                                        [this, weak] {
                                            QuestCompletedSignal.Dispatch(Ref<AQuestInstance<>>(weak.Get()),
                                                                          Ref<AQuestCategoryDefinition>(this));
                                        }),
                               Action<>(this, [this, weak] {
                                   QuestRewardClaimedSignal.Dispatch(Ref<AQuestInstance<>>(weak.Get()),
                                                                     Ref<AQuestCategoryDefinition>(this));
                               })});
        forwarders = &_forwarders.back();
    }
    quest->CompletedSignal.AddListener(forwarders->Completed);
    quest->RewardClaimedSignal.AddListener(forwarders->Claimed);
    quest->SetCategory(Weak<AQuestCategoryDefinition>(this));
    if (_GenerateStrategy) _GenerateStrategy->RegisterStrategyQuestListeners(quest);
}

void AQuestCategoryDefinition::RegisterQuests(const QuestList& quests) {
    for (const Ref<AQuestInstance<>>& quest : quests) RegisterQuest(quest);
}

// The entry in _forwarders stays, and registering the same quest again reuses it. The list is
// emptied when the category starts and when play mode ends.
void AQuestCategoryDefinition::UnRegisterQuest(const Ref<AQuestInstance<>>& quest) {
    if (!quest) return;
    quest->UnRegisterListeners();
    quest->StateUpdatedSignal.RemoveListener(this, &AQuestCategoryDefinition::OnQuestStateUpdated);
    if (const Forwarders* forwarders = FindForwarders(*quest)) {
        quest->CompletedSignal.RemoveListener(forwarders->Completed);
        quest->RewardClaimedSignal.RemoveListener(forwarders->Claimed);
    }
}

void AQuestCategoryDefinition::UnRegisterQuests(const QuestList& quests) {
    for (const Ref<AQuestInstance<>>& quest : quests) UnRegisterQuest(quest);
}

// The replacement is drawn first: when there is none, the player keeps the quest and the cooldown does not start.
// Only a current quest can be swapped: another would spend the day's swap and leave its replacement in no list.
void AQuestCategoryDefinition::SwapQuest(const Ref<AQuestInstance<>>& quest) {
    if (!_AllowSwapQuests || _QuestSwapTimer->IsRunning() || !quest || !_SwapGenerateStrategy) return;
    if (std::ranges::find(GetCurrentQuests(), quest) == GetCurrentQuests().end()) {
        Log::Warning("[QuestSystem] Only a current quest of {} can be swapped", UniqueID());
        return;
    }
    // A swap uses its own context for one quest instead of the authored one. It lives on the
    // stack, which is enough because it is needed only during this call.
    UniqueQuestAmountGenerateStrategyContext context(1);
    context.Initialize(*this);
    const QuestList generated = _SwapGenerateStrategy->GenerateQuests(_Quests, &context);
    // The generated list may hold null entries, so the first real quest is taken and not simply
    // the first element.
    const auto replacement = std::ranges::find_if(generated, [](const auto& candidate) { return bool(candidate); });
    if (replacement == generated.end()) {
        Log::Warning("[QuestSystem] No quest can replace {} in {}",
                     quest->Definition() ? quest->Definition()->UniqueID() : std::string("a quest"), UniqueID());
        return;
    }
    // Repeats the timer setup of InitializeInternal, so a swap does not depend on that method
    // having prepared the timer.
    _QuestSwapTimer->SetTimerID(QuestSwapTimerID());
    _QuestSwapTimer->SignalOnTimerStateChange.RemoveListener(this,
                                                             &AQuestCategoryDefinition::OnQuestSwapTimerStateChanged);
    _QuestSwapTimer->SignalOnTimerStateChange.AddListener(this,
                                                          &AQuestCategoryDefinition::OnQuestSwapTimerStateChanged);
    if (!_QuestSwapTimer->Enabled()) _QuestSwapTimer->Enable();
    QuestSwapTimerUpdatedSignal.Dispatch(false);
    // The cooldown starts before the quest is replaced, so listeners of QuestReplacedSignal
    // already find it under way.
    if (!_QuestSwapTimer->IsRunning()) _QuestSwapTimer->StartTimer(SwapCooldown());
    ReplaceQuest(quest, *replacement);
}

void AQuestCategoryDefinition::ReplaceQuest(const Ref<AQuestInstance<>>& oldQuest,
                                            const Ref<AQuestInstance<>>& newQuest) {
    // Sent before anything changes: listeners still find the old quest registered and in its list.
    // The cooldown is not touched here, so a direct call does not use up the player's swap.
    QuestReplacedSignal.Dispatch(oldQuest, newQuest, Ref<AQuestCategoryDefinition>(this));
    UnRegisterQuest(oldQuest);
    if (Data()) Data()->ReplaceQuest(oldQuest, newQuest, *this);
    RegisterQuest(newQuest);
    StateUpdatedSignal.Dispatch();
}

void AQuestCategoryDefinition::OnQuestSwapTimerStateChanged(TimerState state) {
    // Any state but Running means that a swap is available, so listeners get false when the
    // cooldown starts and true when it ends.
    QuestSwapTimerUpdatedSignal.Dispatch(state != TimerState::Running);
}

}  // namespace Entities
