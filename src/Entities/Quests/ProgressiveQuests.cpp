/*
 * Runs quests that pay a series of rewards, one step at a time, and remembers which steps were
 * paid. The generic instance uses _Progress as the index of the next reward, the quest-point
 * instance saves the thresholds already claimed, and the integer achievement compares a counter
 * with its values and counts its claimed steps. A claim checks the state, generates the reward of
 * its step, asks the claimer to pay, and records the step as paid only when that succeeded. Quest
 * points arrive through signals of the watched categories, so RegisterListeners has to be called
 * before they can grow.
 */
#include "Entities/Quests/ProgressiveQuests.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"

namespace Entities {

REGISTER_TYPE(QuestPointQuestSaveData<int>);
REGISTER_TYPE(DailyRewardQuestSaveData<int>);

REFLECT(AProgressiveRewardQuestDefinition, ANavigatableQuestDefinition) {
    FIELD(_RewardGenerators).Json("RewardGenerators");
}

REFLECT(AAchievementIntSaveData, AQuestSaveData) {
    FIELD(Value).Json("val");
    FIELD(ClaimedRewards).Json("clmRw");
}
REFLECT(SimpleIntAchievementSaveData, AAchievementIntSaveData) {}
REFLECT(InventorySaveData, AAchievementIntSaveData) {
    FIELD(Cards).Json("Crds");
}

REFLECT(QuestPointProgressiveQuestDefinition, AProgressiveRewardQuestDefinition) {
    FIELD(_QuestPointThresholds).Json("QuestPointThresholds");
    FIELD(_CategoriesToClaim);
}

REFLECT(QuestPointProgressiveQuestInstance, AProgressiveRewardQuestInstance) {
    type.JsonName("QPProgQuest");
    FIELD(_QuestPointThresholds).Json("QPThresh");
    FIELD(_CategoriesToClaim).Json("cat");
}

REFLECT(AIntAchievementDefinition, AProgressiveRewardQuestDefinition) {
    FIELD(_Values).Json("Values");
}

namespace {

// The service is looked up anew for each claim and may be null, so callers test the pointer before
// they pay.
IGlobalRewardClaimer* Claimer() {
    return AGame::TryGetService<IGlobalRewardClaimer>().Get();
}

}  // namespace

Ref<ARewardGenerator> AProgressiveRewardQuestDefinition::GetCurrentReward(int progress) const {
    // The empty check has to come first, as there is no element for the clamped index to name.
    // With a RewardCount() of 3, a progress of 5 selects index 2 and -1 selects index 0.
    if (_RewardGenerators.empty()) return nullptr;
    return _RewardGenerators[static_cast<size_t>(std::clamp(progress, 0, RewardCount() - 1))];
}

// Each call generates a new reward. A missing generator gives an empty reward instead of null,
// which is why the claim methods dereference the result without a test.
template <class TSaveData>
Ref<IRewardInstance> AProgressiveRewardQuestInstance<TSaveData>::GenerateReward(int index) const {
    const Ref<ARewardGenerator> generator = GetRewardGenerator(index);
    return OrEmpty(generator ? generator->GenerateReward(true) : nullptr);
}

// A refused claim moves nothing: the step stays to be claimed.
template <class TSaveData>
void AProgressiveRewardQuestInstance<TSaveData>::ClaimQuestRewards(SceneObject* source) {
    if (this->IsClaimed() || !this->IsClaimable()) return;
    IGlobalRewardClaimer* claimer = Claimer();
    const Ref<IRewardInstance> reward = GenerateReward(_Progress);
    if (!claimer) return;
    const SilentClaim claim = claimer->TryClaimSilently(*reward, true);
    if (!claim) return;
    // _Progress is still the index of the step just paid. With three rewards and _Progress at 2, 2
    // + 1 equals 3 and the whole quest becomes claimed; at 0 or 1 only the step is announced.
    if (RewardCount() == _Progress + 1) {
        this->SetClaimed();
        this->ClearNotificationListeners();
    } else {
        ProgressClaimedSignal.Dispatch();
        this->SetIsNew(false);
    }
    // The index moves after ProgressClaimedSignal, so its listeners still see the step that was
    // claimed, while the state update below already shows the next one.
    ++_Progress;
    this->InvokeStateUpdated();
    this->SetDirty();
    if (claim.Context)
        claimer->PerformVisualClaim(*claim.Context, source ? VisualSourcePosition(*source) : VisualSourcePosition());
}

// The member templates are defined in this source file, so each save data type used with them
// elsewhere needs an explicit instantiation here.
template class AProgressiveRewardQuestInstance<QuestPointQuestSaveData<int>>;
template class AProgressiveRewardQuestInstance<SimpleIntAchievementSaveData>;
template class AProgressiveRewardQuestInstance<InventorySaveData>;

// ---- Quest points

Ref<AQuestInstance<>> QuestPointProgressiveQuestDefinition::CreateInstance() {
    return New<QuestPointProgressiveQuestInstance>(_QuestPointThresholds, _CategoriesToClaim, *this);
}

// The lists are taken by value and moved in, so the instance owns its thresholds and categories
// and later changes to the definition's lists do not reach it.
QuestPointProgressiveQuestInstance::QuestPointProgressiveQuestInstance(
    std::vector<int> thresholds, std::vector<Ref<AQuestCategoryDefinition>> categories,
    QuestPointProgressiveQuestDefinition& definition)
    : AProgressiveRewardQuestInstance(Ref<AQuestDefinition>(&definition)),
      _QuestPointThresholds(std::move(thresholds)),
      _CategoriesToClaim(std::move(categories)) {}

// Completion depends on _Progress and not on points: reaching the last threshold is not enough.
// SetQuestComplete, which ClaimQuestReward calls after the last claim, raises _Progress to the
// number of thresholds.
bool QuestPointProgressiveQuestInstance::IsCompleted() const {
    return _Progress >= static_cast<int>(_QuestPointThresholds.size());
}

// Each threshold takes an equal share of the bar, however many points lie between them. With
// thresholds 10, 30 and 60 and 20 points, the first threshold not below 20 is 30, so i is 1, the
// step is (20 - 10) / 20 = 0.5, and the result is 1/3 + 0.5/3 = 0.5. The thresholds must be in
// ascending order for the search and the widths to hold.
float QuestPointProgressiveQuestInstance::CurrentProgress() const {
    const auto& t = _QuestPointThresholds;
    const int n = static_cast<int>(t.size());
    if (n == 0) return 1;
    const int points = Points();
    const auto first = std::ranges::find_if(t, [&](int threshold) { return threshold >= points; });
    // Past every threshold the bar is full, whatever the width of the last step.
    if (first == t.end()) return 1;
    const int i = static_cast<int>(first - t.begin());
    const int previous = i >= 1 ? t[static_cast<size_t>(i - 1)] : 0;
    const int span = t[static_cast<size_t>(i)] - previous;
    // A step of no width (a first threshold of 0) adds nothing to the bar.
    const float step =
        span == 0 ? 0.0f : std::clamp(static_cast<float>(points - previous) / static_cast<float>(span), 0.0f, 1.0f);
    return static_cast<float>(i) / static_cast<float>(n) + step / static_cast<float>(n);
}

std::string QuestPointProgressiveQuestInstance::GetProgressText() const {
    return fmt::format("{}", Points());
}

ClaimState QuestPointProgressiveQuestInstance::GetClaimState(int index) const {
    if (index < 0 || index >= static_cast<int>(_QuestPointThresholds.size())) return ClaimState::NotClaimable;
    const int threshold = _QuestPointThresholds[static_cast<size_t>(index)];
    if (Points() < threshold) return ClaimState::NotClaimable;
    // A claim is saved as the threshold's value, not its index, so it stays with that value when
    // positions in the list change.
    const auto& claimed = SaveData().ClaimedRewards();
    return std::ranges::find(claimed, threshold) != claimed.end() ? ClaimState::Claimed : ClaimState::Claimable;
}

bool QuestPointProgressiveQuestInstance::IsClaimable() const {
    for (int index = 0; index < static_cast<int>(_QuestPointThresholds.size()); ++index)
        if (GetClaimState(index) == ClaimState::Claimable) return true;
    return false;
}

// With no thresholds this is true while IsClaimable is false. ClaimQuestReward asks only after a
// successful claim, when there is at least one.
bool QuestPointProgressiveQuestInstance::IsFullyClaimed() const {
    for (int index = 0; index < static_cast<int>(_QuestPointThresholds.size()); ++index)
        if (GetClaimState(index) != ClaimState::Claimed) return false;
    return true;
}

// Only a claim that happened is announced, so that what counts claims counts this one once.
void QuestPointProgressiveQuestInstance::ClaimQuestReward(SceneObject*, int index) {
    if (GetClaimState(index) != ClaimState::Claimable) return;
    bool claimed = false;
    const Ref<IRewardInstance> reward = GenerateReward(index);
    // TryClaim is reached only when the whole reward can be claimed. Otherwise the threshold is
    // not recorded and stays Claimable for a later attempt.
    if (IGlobalRewardClaimer* claimer = Claimer(); claimer && claimer->CanBeFullyClaimed(*reward)) {
        claimed = claimer->TryClaim(*reward, New<OpenWindowClaimMetaData>(), true);
        if (claimed) SaveData().ClaimedRewards().push_back(_QuestPointThresholds[static_cast<size_t>(index)]);
    }
    // The new threshold is already in the save here, so the claim that takes the last open step
    // also completes the quest.
    if (claimed && IsFullyClaimed()) {
        SetQuestComplete();
        if (Reward()) Reward()->SetClaimed(true);
    }
    SetDirty();
    InvokeStateUpdated();
    // The signal comes last, so its listeners find the threshold recorded and the quest's
    // completion settled.
    if (claimed) RewardClaimedSignal.Dispatch();
}

// One call claims one reward, the first claimable in list order; further reached thresholds need
// further calls.
void QuestPointProgressiveQuestInstance::ClaimQuestRewards(SceneObject* source) {
    for (int index = 0; index < static_cast<int>(_QuestPointThresholds.size()); ++index)
        if (GetClaimState(index) == ClaimState::Claimable) return ClaimQuestReward(source, index);
}

void QuestPointProgressiveQuestInstance::SetQuestComplete() {
    _Progress = static_cast<int>(_QuestPointThresholds.size());
    OnQuestProgressed();
}

void QuestPointProgressiveQuestInstance::RegisterListeners() {
    for (const Ref<AQuestCategoryDefinition>& category : _CategoriesToClaim)
        if (category)
            category->QuestRewardClaimedSignal.AddListener(this, &QuestPointProgressiveQuestInstance::OnQuestClaimed);
}

// Removal mirrors RegisterListeners over the same category list, so that list must not change
// between the two calls.
void QuestPointProgressiveQuestInstance::UnRegisterListeners() {
    for (const Ref<AQuestCategoryDefinition>& category : _CategoriesToClaim)
        if (category)
            category->QuestRewardClaimedSignal.RemoveListener(this,
                                                              &QuestPointProgressiveQuestInstance::OnQuestClaimed);
}

void QuestPointProgressiveQuestInstance::OnQuestClaimed(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition>) {
    // The quest's own claim gives it no points, and a full bar takes no more. The test comes
    // before the addition, so a claim that crosses the last threshold still adds all its points.
    if (!quest || quest.Get() == this || IsCompleted() || CurrentProgress() >= 1) return;
    const auto* definition = Cast<ABaseQuestDefinition>(quest->Definition().Get());
    if (!definition || definition->QuestPointsForCompletion() <= 0) return;
    SaveData().CurrentValue() += definition->QuestPointsForCompletion();
    OnQuestProgressed();
}

// ---- Integer achievements

template <class TSaveData>
AIntAchievementQuestInstance<TSaveData>::~AIntAchievementQuestInstance() = default;

// The reward belongs to the first unclaimed step and is generated anew on each call. The member
// exists so that a reference can be returned; the next call replaces what that reference shows, so
// copy the Ref to keep a reward.
template <class TSaveData>
const Ref<IRewardInstance>& AIntAchievementQuestInstance<TSaveData>::Reward() const {
    _currentReward = this->GenerateReward(ClaimedSteps());
    return _currentReward;
}

template <class TSaveData>
bool AIntAchievementQuestInstance<TSaveData>::IsCompleted() const {
    return _Values.empty() || Counter() >= _Values.back();
}

// Finds the first value the counter has not reached. For values 5, 10 and 20, a counter of 5 or 7
// gives index 1, while 25 gives 2 because the result stays on the last step. An empty list gives
// -1, which must not be used as an index.
template <class TSaveData>
int AIntAchievementQuestInstance<TSaveData>::GetCurrentIndex() const {
    if (_Values.empty()) return -1;
    const auto first = std::ranges::find_if(_Values, [&](int threshold) { return Counter() < threshold; });
    return first == _Values.end() ? static_cast<int>(_Values.size()) - 1 : static_cast<int>(first - _Values.begin());
}

template <class TSaveData>
bool AIntAchievementQuestInstance<TSaveData>::IsClaimable() const {
    if (_Values.empty()) return false;
    // Steps below the current index are reached, so an unclaimed one among them can be claimed:
    // with values 5, 10 and 20 and a counter of 7, the index is 1 and zero claimed steps give
    // true.
    if (ClaimedSteps() < GetCurrentIndex()) return true;
    // The index stops at the last step, so that step needs its own test. With a counter of 20 and
    // two claimed steps, 2 < 2 fails above, but the quest is completed and 2 < 3 holds.
    return IsCompleted() && ClaimedSteps() < static_cast<int>(_Values.size());
}

template <class TSaveData>
float AIntAchievementQuestInstance<TSaveData>::CurrentProgress() const {
    // A reached step that waits for its claim shows a full bar, even though the counter is already
    // working towards a later value.
    if (_Values.empty() || ClaimedSteps() < GetCurrentIndex()) return 1;
    const int threshold = _Values[static_cast<size_t>(GetCurrentIndex())];
    // The fraction is measured from zero and not from the previous value: a counter of 7 towards
    // 10 gives 0.7. A threshold of 0 or less counts as reached, which also avoids dividing by
    // zero.
    return threshold <= 0 ? 1.0f : static_cast<float>(Counter()) / static_cast<float>(threshold);
}

// The text follows the first unclaimed step. With values 5, 10 and 20 and a counter of 7, it is
// "5/5" before the first claim and "7/10" after it. A completed quest with just its last step open
// shows "20/20", even at a counter of 25.
template <class TSaveData>
std::string AIntAchievementQuestInstance<TSaveData>::GetProgressText() const {
    if (_Values.empty()) return "0/0";
    const int steps = ClaimedSteps();
    if (steps < GetCurrentIndex()) {
        const int reached = _Values[static_cast<size_t>(steps)];
        return fmt::format("{}/{}", reached, reached);
    }
    if (IsCompleted()) return fmt::format("{}/{}", _Values.back(), _Values.back());
    return fmt::format("{}/{}", Counter(), _Values[static_cast<size_t>(GetCurrentIndex())]);
}

template <class TSaveData>
void AIntAchievementQuestInstance<TSaveData>::PopulateLocalizeParams(LocalizedString& text) const {
    if (_Values.empty()) return;
    // Once all steps are claimed the count equals the size of the list, so the index is held at
    // the last value: three claimed steps of three give index 2.
    const size_t index = std::min(static_cast<size_t>(ClaimedSteps()), _Values.size() - 1);
    text.Set("VALUE", _Values[index]);
}

template <class TSaveData>
void AIntAchievementQuestInstance<TSaveData>::ClaimQuestRewards(SceneObject* source) {
    if (!IsClaimable()) return;
    bool claimed = false;
    const Ref<IRewardInstance> reward = this->GenerateReward(ClaimedSteps());
    if (IGlobalRewardClaimer* claimer = Claimer(); claimer && claimer->CanBeFullyClaimed(*reward)) {
        const auto metaData = New<FlyInClaimMetaData>(source ? VisualSourcePosition(*source) : VisualSourcePosition());
        claimed = claimer->TryClaim(*reward, metaData, true);
    }
    // This count selects the next reward. After a refusal it is unchanged, so the same step is
    // offered again and RewardClaimedSignal stays silent.
    if (claimed) ++this->SaveData().ClaimedRewards;
    // The step counter counts every claim asked for; claimability follows the claimed steps alone.
    ++this->_Progress;
    this->InvokeStateUpdated();
    this->SetDirty();
    if (claimed) this->RewardClaimedSignal.Dispatch();
}

template <class TSaveData>
void AIntAchievementQuestInstance<TSaveData>::SetQuestComplete() {
    // Only the value is raised. ClaimedRewards is left alone, so completing the quest this way
    // pays nothing by itself.
    if (!_Values.empty()) this->SaveData().Value = _Values.back();
    this->OnQuestProgressed();
}

REGISTER_TYPE(AIntAchievementQuestInstance<SimpleIntAchievementSaveData>);
REGISTER_TYPE(AIntAchievementQuestInstance<InventorySaveData>);
template class AIntAchievementQuestInstance<SimpleIntAchievementSaveData>;
template class AIntAchievementQuestInstance<InventorySaveData>;

}  // namespace Entities
