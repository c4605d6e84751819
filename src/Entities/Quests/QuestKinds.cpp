/*
 * Implements the kinds of quest: what each listens to, how it counts progress and when it is
 * complete. A kind copies its goal from the definition when it is made, subscribes in
 * RegisterListeners, and on a matching event checks CanProgress, changes its saved progress and
 * calls OnQuestProgressed; daily logins count even while progress is blocked. Counter quests share
 * their arithmetic and can pass what exceeds the goal to another quest of the same kind. Others
 * keep a list or a set of days, so that a repeated stage, gem or day adds nothing.
 */
#include "Entities/Quests/QuestKinds.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Loadout/LoadoutEvents.h"
#include "Entities/SocketedEquipment/EquipmentEvents.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

// The progress template is registered one value type at a time: a plain number, stage numbers, gem
// references and weekday flags.
REGISTER_TYPE(PrimitiveQuestSaveData<int>);
REGISTER_TYPE(PrimitiveQuestSaveData<std::vector<int>>);
REGISTER_TYPE(PrimitiveQuestSaveData<std::vector<GemInstanceReference>>);
REGISTER_TYPE(PrimitiveQuestSaveData<DayOfWeekFlags>);

REFLECT(ACounterQuestInstance, ABaseQuestInstance) {}
REFLECT(ACounterQuestDefinition, ASingleRewardQuestDefinition) {}

// A goal of 0 is allowed; Fraction then reports full progress.
REFLECT(CompleteQuestsQuestDefinition, ACounterQuestDefinition) {
    QUEST_GOAL(_RequiredCount).Min(0);
    FIELD(_QuestCategories);
}
REFLECT(CompleteQuestsQuestInstance, ACounterQuestInstance) {
    QUEST_GOAL(_RequiredCount).Json("rq");
    FIELD(_QuestCategories).Json("cat");
}

REFLECT(CompleteStagesQuestDefinition, ASingleRewardQuestDefinition) {
    FIELD(_RequiredStageNumbers);
    FIELD(_RequiredMinStars).Min(0);
}
// The stages and the star minimum are saved with the quest, so after a load it is judged by the
// copies it was made with and not by the definition.
REFLECT(CompleteStagesQuestInstance, ABaseQuestInstance) {
    FIELD(_RequiredStageNumbers).Json("stage");
    FIELD(_RequiredMinStars).Json("stars");
}

REFLECT(ACurrencyQuestDefinition, ACounterQuestDefinition) {
    FIELD(_CurrencyDefinition).Required();
}
REFLECT(EarnCurrencyQuestDefinition, ACurrencyQuestDefinition) {
    QUEST_GOAL(_AmountToEarn).Min(0);
}
REFLECT(SpendCurrencyQuestDefinition, ACurrencyQuestDefinition) {
    QUEST_GOAL(_AmountToSpend).Min(0);
}
REFLECT(ACurrencyChangeQuestInstance, ACounterQuestInstance) {
    FIELD(_Currency).Json("cur");
    QUEST_GOAL(_Amount).Json("amt");
}
REFLECT(EarnCurrencyQuestInstance, ACurrencyChangeQuestInstance) {}
REFLECT(SpendCurrencyQuestInstance, ACurrencyChangeQuestInstance) {}

REFLECT(EquipGemsQuestDefinition, ACounterQuestDefinition) {
    QUEST_GOAL(_RequiredCount).Min(0);
}
REFLECT(EquipGemsQuestInstance, ABaseQuestInstance) {
    FIELD(_RequiredCount).Json("reqCnt");
}

REFLECT(LevelUpEquipmentQuestDefinition, ACounterQuestDefinition) {
    QUEST_GOAL(_RequiredCount).Min(0);
}
REFLECT(LevelUpEquipmentQuestInstance, ACounterQuestInstance) {
    QUEST_GOAL(_RequiredCount).Json("reqCnt");
}

REFLECT(LoginForDaysQuestSaveData, AQuestSaveData) {
    FIELD(Value).Json("val");
    FIELD(LastLoginDay).Json("lLD");
}
REFLECT(LoginForDaysQuestDefinition, ACounterQuestDefinition) {
    FIELD(_DateTimeKind);
    QUEST_GOAL(_RequiredCount).Min(0);
    FIELD(_PreCompletedCount).Min(0);
}
// The pre-completed count is not saved; the constructor takes it from the definition for a new
// quest.
REFLECT(LoginForDaysQuestInstance, ABaseQuestInstance) {
    FIELD(_DateTimeKind).Json("k");
    FIELD(_RequiredCount).Json("rq");
}

REFLECT(LogInOnSpecificDayOfWeekQuestDefinition, ASingleRewardQuestDefinition) {
    FIELD(_DateTimeKind);
    FIELD(_RequiredDaysOfWeek);
}
REFLECT(LogInOnSpecificDayOfWeekQuestInstance, ABaseQuestInstance) {
    FIELD(_DateTimeKind).Json("k");
    FIELD(_RequiredDaysOfWeek).Json("d");
}

REFLECT(WatchAdQuestDefinition, ACounterQuestDefinition) {
    QUEST_GOAL(_AmountToWatch).Min(0);
}
REFLECT(WatchAdQuestInstance, ACounterQuestInstance) {
    QUEST_GOAL(_AmountToWatch).Json("toW");
}

namespace {

std::string OutOf(int value, int goal) {
    return fmt::format("{}/{}", value, goal);
}

/// A part of a goal; a goal of nothing is done.
float Fraction(int done, int goal) {
    // The casts avoid integer division: 3 of 4 gives 0.75, where whole numbers would give 0.
    // Testing the goal first also keeps a goal of 0 from being divided by.
    return goal <= 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(goal);
}

// A kind other than Local is read as UTC, so an unexpected saved value still yields a usable
// clock.
DateTime Now(DateTimeKind kind) {
    return TimerUtils::GetCurrentDateTime(kind == DateTimeKind::Local ? DateTimeKind::Local : DateTimeKind::Utc);
}

// Counts the set bits, one for each day: a value with two day flags set gives 2.
int DayCount(DayOfWeekFlags days) {
    return std::popcount(static_cast<unsigned>(days));
}

}  // namespace

// ---- Counters

ACounterQuestInstance::ACounterQuestInstance(ACounterQuestDefinition& definition)
    : ABaseQuestInstance(Ref<AQuestDefinition>(&definition)), _goal(definition.RequiredCount()) {}

void ACounterQuestInstance::SetGoalParameter(LocalizedString& text) const {
    text.Set("VALUE", Goal());
}

float ACounterQuestInstance::CurrentProgress() const {
    return Fraction(Value(), Goal());
}

std::string ACounterQuestInstance::GetProgressText() const {
    return OutOf(Value(), Goal());
}

// Jumps straight to the goal, so nothing is left over to pass on. While progress is blocked it
// changes nothing.
void ACounterQuestInstance::SetQuestComplete() {
    if (!CanProgress()) return;
    SetValue(Goal());
    OnQuestProgressed();
}

// Does not ask CanProgress itself, so the handlers that call it test that first.
void ACounterQuestInstance::AddOne() {
    SetValue(Value() + 1);
    OnQuestProgressed();
}

// The report comes first: it completes this quest, and its track makes the next step, which then takes the rest.
void ACounterQuestInstance::AddClamped(int amount) {
    // With a goal of 10, a value of 8 and an amount of 5, the total is 13: 10 is stored and 3 is
    // passed on. The total has to be kept here because the stored value no longer shows the
    // excess.
    const int total = Value() + amount;
    SetValue(std::min(total, Goal()));
    OnQuestProgressed();
    // When the total fits within the goal, the stored value equals it, the difference is 0 and no
    // overflow is sent.
    if (total - Value() > 0) SignalOverflowProgress().Dispatch(total - Value());
}

// The exact dynamic types must match, so surplus from earning never counts as spending. The null
// test has to come before typeid, which throws on a dereferenced null pointer of a polymorphic
// type. False tells the caller that the surplus was not taken. An accepted surplus can spill
// again: 3 offered to an empty quest with a goal of 2 leaves 1 to pass on.
bool ACounterQuestInstance::AcceptOverflow(IBaseQuestInstance* fromQuest, int overflow) {
    if (!fromQuest || typeid(*fromQuest) != typeid(*this) || overflow <= 0 || !CanProgress()) return false;
    AddClamped(overflow);
    return true;
}

// ---- CompleteQuests

CompleteQuestsQuestInstance::CompleteQuestsQuestInstance(CompleteQuestsQuestDefinition& definition)
    : ACounterQuestInstance(definition), _QuestCategories(definition._QuestCategories) {}

// Listens to the categories and not to single quests, so quests they receive later count as well.
// Empty entries in the list are passed over, here and on removal.
void CompleteQuestsQuestInstance::RegisterListeners() {
    for (const Ref<AQuestCategoryDefinition>& category : _QuestCategories)
        if (category)
            category->QuestRewardClaimedSignal.AddListener(this, &CompleteQuestsQuestInstance::OnQuestClaimed);
}

void CompleteQuestsQuestInstance::UnRegisterListeners() {
    for (const Ref<AQuestCategoryDefinition>& category : _QuestCategories)
        if (category)
            category->QuestRewardClaimedSignal.RemoveListener(this, &CompleteQuestsQuestInstance::OnQuestClaimed);
}

// What counts is the claiming of a reward, not the completion itself, and each claim adds one
// whichever quest it came from.
void CompleteQuestsQuestInstance::OnQuestClaimed(Ref<AQuestInstance<>>, Ref<AQuestCategoryDefinition>) {
    if (CanProgress()) AddOne();
}

// ---- CompleteStages

Ref<AQuestInstance<>> CompleteStagesQuestDefinition::CreateInstance() {
    return New<CompleteStagesQuestInstance>(*this);
}

// Repeated stages are named once, in the order they first appear: 3, 3, 5 is shown as "3, 5".
void CompleteStagesQuestDefinition::PopulateLocalizeParams(LocalizedString& text) const {
    std::vector<int> distinct;
    for (const int stage : _RequiredStageNumbers)
        if (std::ranges::find(distinct, stage) == distinct.end()) distinct.push_back(stage);
    text.Set("VALUE", fmt::format("{}", fmt::join(distinct, ", ")));
}

CompleteStagesQuestInstance::CompleteStagesQuestInstance(CompleteStagesQuestDefinition& definition)
    : AListeningQuestInstance(Ref<AQuestDefinition>(&definition)),
      _RequiredStageNumbers(definition._RequiredStageNumbers),
      _RequiredMinStars(definition._RequiredMinStars) {}

// Progress is measured against this list, not the raw one. With 3, 3, 5 required the goal is 2
// stages, so winning stage 3 gives 1/2.
std::vector<int> CompleteStagesQuestInstance::DistinctRequiredStages() const {
    std::vector<int> distinct;
    for (const int stage : _RequiredStageNumbers)
        if (std::ranges::find(distinct, stage) == distinct.end()) distinct.push_back(stage);
    return distinct;
}

void CompleteStagesQuestInstance::PopulateLocalizeParams(LocalizedString& text) const {
    ABaseQuestInstance::PopulateLocalizeParams(text);
    text.Set("VALUE", fmt::format("{}", fmt::join(DistinctRequiredStages(), ", ")));
}

// The size serves as the count because both places that add to the list first check that the stage
// is required and not yet in it. Code that adds a stage without those checks would push progress
// past the goal.
int CompleteStagesQuestInstance::CountDone() const {
    return static_cast<int>(SaveData().CurrentValue().size());
}

// An empty requirement is complete at once, as all_of is true for an empty range; Fraction agrees
// by giving 1 for a goal of 0.
bool CompleteStagesQuestInstance::IsCompleted() const {
    const std::vector<int>& done = SaveData().CurrentValue();
    return std::ranges::all_of(DistinctRequiredStages(),
                               [&](int stage) { return std::ranges::find(done, stage) != done.end(); });
}

float CompleteStagesQuestInstance::CurrentProgress() const {
    return Fraction(CountDone(), static_cast<int>(DistinctRequiredStages().size()));
}

std::string CompleteStagesQuestInstance::GetProgressText() const {
    return OutOf(CountDone(), static_cast<int>(DistinctRequiredStages().size()));
}

// Adds just the stages still missing, which keeps the list free of repeats for CountDone.
void CompleteStagesQuestInstance::SetQuestComplete() {
    if (!CanProgress()) return;
    std::vector<int>& done = SaveData().CurrentValue();
    for (const int stage : DistinctRequiredStages())
        if (std::ranges::find(done, stage) == done.end()) done.push_back(stage);
    OnQuestProgressed();
}

void CompleteStagesQuestInstance::OnEventTriggered(const RunEndedEvent& evt) {
    // The run and its stage are tested before they are used, and a lost run stops here.
    if (!CanProgress() || !evt.Run || !evt.Run->Stage() || !evt.Run->IsWin()) return;
    if (evt.Run->EvaluateAchievedStars() < _RequiredMinStars) return;
    const int stage = evt.Run->Stage()->StageNumber();
    const std::vector<int> required = DistinctRequiredStages();
    std::vector<int>& done = SaveData().CurrentValue();
    // With 3 and 5 required and 3 done, a win on 5 is added and completes the quest, while another
    // win on 3 or a win on 7 changes nothing and reports nothing.
    if (std::ranges::find(required, stage) == required.end() || std::ranges::find(done, stage) != done.end()) return;
    done.push_back(stage);
    OnQuestProgressed();
}

// ---- EarnCurrency, SpendCurrency

void ACurrencyQuestDefinition::PopulateLocalizeParams(LocalizedString& text) const {
    text.Set("VALUE", RequiredCount());
}

ACurrencyChangeQuestInstance::ACurrencyChangeQuestInstance(ACurrencyQuestDefinition& definition)
    : ACounterQuestInstance(definition), _Currency(definition._CurrencyDefinition) {}

void ACurrencyChangeQuestInstance::PopulateLocalizeParams(LocalizedString& text) const {
    ACounterQuestInstance::PopulateLocalizeParams(text);
    // Set after the base call, so that VALUE ends up as this quest's own goal even if the base
    // filled it from the definition.
    SetGoalParameter(text);
}

// The exchange returns the old flag, so a second call does not subscribe twice. The flag is raised
// before the service is requested because OnCurrencyService does nothing while it is false.
void ACurrencyChangeQuestInstance::RegisterListeners() {
    if (std::exchange(_listening, true)) return;
    AGame::OnServiceWeak<ICurrencyManager>({this, &ACurrencyChangeQuestInstance::OnCurrencyService});
}

void ACurrencyChangeQuestInstance::OnCurrencyService(Weak<ICurrencyManager> currencies) {
    if (!_listening || !currencies || !_Currency) return;
    // The pocket is remembered so that UnRegisterListeners removes the listener from the same one
    // it was added to.
    _pocket = currencies->GetCurrencyPocket(_Currency);
    if (_pocket) _pocket->SignalOnCurrencyChange.AddListener(this, &ACurrencyChangeQuestInstance::OnCurrencyChange);
}

// Lowering the flag and cancelling the request cover the case where the currency service has not
// been delivered yet; the pocket is then still null and there is no listener to remove.
void ACurrencyChangeQuestInstance::UnRegisterListeners() {
    if (!std::exchange(_listening, false)) return;
    AGame::CancelOnServiceWeak<ICurrencyManager>({this, &ACurrencyChangeQuestInstance::OnCurrencyService});
    if (_pocket) _pocket->SignalOnCurrencyChange.RemoveListener(this, &ACurrencyChangeQuestInstance::OnCurrencyChange);
    _pocket = nullptr;
}

void ACurrencyChangeQuestInstance::OnCurrencyChange(CurrencyPocket&, CurrencyChange change) {
    // Counted picks the direction: it gives 0 for a change that the kind does not follow, and the
    // test below drops it.
    const int counted = Counted(change.ChangeDelta);
    if (counted > 0 && CanProgress()) AddClamped(counted);
}

// Rounds each change on its own, halves upwards: a gain of 2.5 counts as 3, and one of 0.4 as 0,
// which adds nothing.
int EarnCurrencyQuestInstance::Counted(double delta) const {
    return delta > 0 ? static_cast<int>(std::lround(delta)) : 0;
}

// The sign is turned round so that spending counts upwards: a change of -7 adds 7, and a gain adds
// 0.
int SpendCurrencyQuestInstance::Counted(double delta) const {
    return delta < 0 ? static_cast<int>(std::lround(-delta)) : 0;
}

bool ACurrencyChangeQuestInstance::TryAddOverflowProgress(IBaseQuestInstance* fromQuest, int overflow) {
    return AcceptOverflow(fromQuest, overflow);
}

// ---- EquipGems

EquipGemsQuestInstance::EquipGemsQuestInstance(EquipGemsQuestDefinition& definition)
    : AListeningQuestInstance(Ref<AQuestDefinition>(&definition)), _RequiredCount(definition.RequiredCount()) {}

// The number of entries in the saved list is the progress; there is no separate counter to keep in
// step.
bool EquipGemsQuestInstance::IsCompleted() const {
    return Count() >= _RequiredCount;
}

float EquipGemsQuestInstance::CurrentProgress() const {
    return Fraction(Count(), _RequiredCount);
}

std::string EquipGemsQuestInstance::GetProgressText() const {
    return OutOf(Count(), _RequiredCount);
}

void EquipGemsQuestInstance::SetQuestComplete() {
    if (!CanProgress()) return;
    // Completion looks at the size of the list alone, so the missing places are filled with NONE:
    // a goal of 5 with 2 gems gets 3 such entries.
    auto& gems = SaveData().CurrentValue();
    while (static_cast<int>(gems.size()) < _RequiredCount) gems.emplace_back(GemInstanceReference::NONE);
    OnQuestProgressed();
}

// A gem counts once, in whichever socket it goes.
void EquipGemsQuestInstance::OnEventTriggered(const EventGemEquipped& evt) {
    if (!CanProgress() || !evt.GemInstance) return;
    const GemInstanceReference gem(evt.GemInstance.Get());
    auto& gems = SaveData().CurrentValue();
    // The list is part of the saved progress, so taking a gem out and equipping it again does not
    // count a second time, even after a load.
    if (std::ranges::find(gems, gem) != gems.end()) return;
    gems.push_back(gem);
    OnQuestProgressed();
}

// ---- LevelUpEquipment

void LevelUpEquipmentQuestInstance::SetQuestComplete() {
    SetValue(Goal());
    OnQuestProgressed();
}

bool LevelUpEquipmentQuestInstance::TryAddOverflowProgress(IBaseQuestInstance* fromQuest, int overflow) {
    return AcceptOverflow(fromQuest, overflow);
}

// Levels arrive through two events, one for a level-up and one for a quick upgrade, and both feed
// the same counter. The flag keeps a repeated call from registering the handlers twice.
void LevelUpEquipmentQuestInstance::RegisterListeners() {
    if (std::exchange(_listening, true)) return;
    AGame::GlobalEventAggregator().Register(this, &LevelUpEquipmentQuestInstance::OnEventEquipmentLevelUp);
    AGame::GlobalEventAggregator().Register(this, &LevelUpEquipmentQuestInstance::OnEventEquipmentQuickUpgrade);
}

void LevelUpEquipmentQuestInstance::UnRegisterListeners() {
    if (!std::exchange(_listening, false)) return;
    AGame::GlobalEventAggregator().Unregister(this, &LevelUpEquipmentQuestInstance::OnEventEquipmentLevelUp);
    AGame::GlobalEventAggregator().Unregister(this, &LevelUpEquipmentQuestInstance::OnEventEquipmentQuickUpgrade);
}

// Counts levels, not uses: one quick upgrade that adds 4 levels adds 4, and AddClamped passes on
// what exceeds the goal.
void LevelUpEquipmentQuestInstance::OnEventEquipmentQuickUpgrade(const EventQuickUpgradeUsed& event) {
    if (CanProgress() && event.LevelsAdded > 0) AddClamped(event.LevelsAdded);
}

// A difference of 0 or less is ignored, so the counter cannot go down.
void LevelUpEquipmentQuestInstance::OnEventEquipmentLevelUp(const EventEquipmentLeveledUp& event) {
    if (CanProgress() && event.LevelDifference() > 0) AddClamped(event.LevelDifference());
}

// ---- LoginForDays

void LoginForDaysQuestDefinition::PopulateLocalizeParams(LocalizedString& text) const {
    text.Set("VALUE", RequiredCount());
}

LoginForDaysQuestInstance::LoginForDaysQuestInstance(LoginForDaysQuestDefinition& definition)
    : ALoginQuestInstance(Ref<AQuestDefinition>(&definition)),
      _DateTimeKind(definition._DateTimeKind),
      _RequiredCount(definition.RequiredCount()),
      _PreCompletedCount(definition._PreCompletedCount) {}

float LoginForDaysQuestInstance::CurrentProgress() const {
    return Fraction(SaveData().Value, _RequiredCount);
}

std::string LoginForDaysQuestInstance::GetProgressText() const {
    return OutOf(SaveData().Value, _RequiredCount);
}

void LoginForDaysQuestInstance::PopulateLocalizeParams(LocalizedString& text) const {
    ABaseQuestInstance::PopulateLocalizeParams(text);
    text.Set("VALUE", _RequiredCount);
}

void LoginForDaysQuestInstance::SetQuestComplete() {
    SaveData().Value = _RequiredCount;
    // Stamping today as counted keeps a later Check on the same day from adding one more on top of
    // the goal.
    SaveData().LastLoginDay = UDateTime(Now(_DateTimeKind).Date());
    OnQuestProgressed();
}

// Counts each day once, whatever the progression requirements say: the player did play that day.
void LoginForDaysQuestInstance::Check() {
    // The time of day is cut off, so two logins on one calendar day compare equal. The kind of
    // clock decides when the day changes.
    const DateTime today = Now(_DateTimeKind).Date();
    LoginForDaysQuestSaveData& data = SaveData();
    // With no day stored yet, the login counts as the first.
    if (data.LastLoginDay && data.LastLoginDay->Ticks() == today.Ticks()) return;
    data.LastLoginDay = UDateTime(today);
    // The value is not reset after a missed day, so the days need not follow one another: logins
    // on Monday, Tuesday and Friday give 3.
    ++data.Value;
    OnQuestProgressed();
}

// A new quest starts at its pre-completed count, today among them.
void LoginForDaysQuestInstance::RegisterListeners() {
    ALoginQuestInstance::RegisterListeners();
    // Asked after the base registration, so a quest that is no longer listening by then is left
    // alone. The count is raised to the minimum and not added to: a value of 1 with a
    // pre-completed count of 3 becomes 3, not 4, and a value of 3 or more stays as it is.
    if (IsListening() && SaveData().Value < _PreCompletedCount) {
        SaveData().Value = _PreCompletedCount;
        OnQuestProgressed();
    }
}

// ---- LogInOnSpecificDayOfWeek

Ref<AQuestInstance<>> LogInOnSpecificDayOfWeekQuestDefinition::CreateInstance() {
    return New<LogInOnSpecificDayOfWeekQuestInstance>(*this);
}

LogInOnSpecificDayOfWeekQuestInstance::LogInOnSpecificDayOfWeekQuestInstance(
    LogInOnSpecificDayOfWeekQuestDefinition& definition)
    : ALoginQuestInstance(Ref<AQuestDefinition>(&definition)),
      _DateTimeKind(definition._DateTimeKind),
      _RequiredDaysOfWeek(definition._RequiredDaysOfWeek) {}

// The mask keeps just the required days. If bits 101 are required and 001 is stored, the result is
// 001 and the quest is not complete; with no day required, 0 equals 0 and it is complete at once.
bool LogInOnSpecificDayOfWeekQuestInstance::IsCompleted() const {
    const auto required = static_cast<unsigned>(_RequiredDaysOfWeek);
    return (static_cast<unsigned>(SaveData().CurrentValue()) & required) == required;
}

// Counting all stored days is enough, because Check stores none but required ones.
float LogInOnSpecificDayOfWeekQuestInstance::CurrentProgress() const {
    return Fraction(DayCount(SaveData().CurrentValue()), DayCount(_RequiredDaysOfWeek));
}

std::string LogInOnSpecificDayOfWeekQuestInstance::GetProgressText() const {
    return OutOf(DayCount(SaveData().CurrentValue()), DayCount(_RequiredDaysOfWeek));
}

void LogInOnSpecificDayOfWeekQuestInstance::SetQuestComplete() {
    if (!CanProgress()) return;
    SaveData().CurrentValue() = _RequiredDaysOfWeek;
    OnQuestProgressed();
}

// Unlike the daily login count, a day that comes while progress is blocked is not recorded.
void LogInOnSpecificDayOfWeekQuestInstance::Check() {
    if (!CanProgress()) return;
    const DayOfWeek today = Now(_DateTimeKind).GetDayOfWeek();
    DayOfWeekFlags& days = SaveData().CurrentValue();
    // Leaves without a report when today is not required or is already stored, so repeated checks
    // on one day send no further updates.
    if (!DayOfWeekFlagsExtensions::Contains(_RequiredDaysOfWeek, today) ||
        DayOfWeekFlagsExtensions::Contains(days, today))
        return;
    days = days | DayOfWeekFlagsExtensions::AsFlag(today);
    OnQuestProgressed();
}

// ---- WatchAd

void WatchAdQuestDefinition::PopulateLocalizeParams(LocalizedString& text) const {
    text.Set("VALUE", RequiredCount());
}

void WatchAdQuestInstance::PopulateLocalizeParams(LocalizedString& text) const {
    ACounterQuestInstance::PopulateLocalizeParams(text);
    SetGoalParameter(text);
}

// The ad service and the skip service are requested separately, so either can count without the
// other. The flag goes up first because both callbacks test it.
void WatchAdQuestInstance::RegisterListeners() {
    if (std::exchange(_listening, true)) return;
    AGame::OnServiceWeak<IAds>({this, &WatchAdQuestInstance::OnAdsService});
    AGame::OnServiceWeak<SkipitsManager>({this, &WatchAdQuestInstance::OnSkipitsService});
}

void WatchAdQuestInstance::OnAdsService(Weak<IAds> ads) {
    if (_listening && ads) ads->OnRewardedVideoCompletedSignal.AddListener(this, &WatchAdQuestInstance::OnVideoWatched);
}

void WatchAdQuestInstance::OnSkipitsService(Weak<SkipitsManager> skipits) {
    if (_listening && skipits) skipits->OnAdSkipped.AddListener(this, &WatchAdQuestInstance::OnAdSkipped);
}

// Cancels the pending requests first, then removes the listeners from whichever services exist
// now. No service is remembered, so each is looked up again, and one that is gone is passed over.
void WatchAdQuestInstance::UnRegisterListeners() {
    if (!std::exchange(_listening, false)) return;
    AGame::CancelOnServiceWeak<IAds>({this, &WatchAdQuestInstance::OnAdsService});
    AGame::CancelOnServiceWeak<SkipitsManager>({this, &WatchAdQuestInstance::OnSkipitsService});
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>())
        ads->OnRewardedVideoCompletedSignal.RemoveListener(this, &WatchAdQuestInstance::OnVideoWatched);
    if (const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>())
        skipits->OnAdSkipped.RemoveListener(this, &WatchAdQuestInstance::OnAdSkipped);
}

// A ticket spent in place of a video counts as the video.
void WatchAdQuestInstance::OnAdSkipped() {
    if (_listening && CanProgress()) AddOne();
}

// The details of the video are ignored: whichever rewarded video was finished, it adds one. The
// flag is tested again so that a notice that comes after unsubscribing adds nothing.
void WatchAdQuestInstance::OnVideoWatched(std::string, Ref<IAdInfo>) {
    if (_listening && CanProgress()) AddOne();
}

}  // namespace Entities
