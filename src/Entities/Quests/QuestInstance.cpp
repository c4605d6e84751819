/*
 * Gives quest definitions and received quests their shared behaviour. A definition answers whether
 * a quest may be generated, shown and progressed, treating an unset condition or requirement as
 * passed. An instance combines those answers with its own reward, category and times, and tells
 * listeners of changes through signals. Progress reaches InvokeStateUpdated, which stores the
 * completion time, reports completion and drops the listeners; claiming runs through it too, after
 * the reward has been marked.
 */
#include "Entities/Quests/QuestInstance.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Quests/QuestCategory.h"
#include "Entities/Quests/QuestViews.h"
#include "Korrin/Analytics/EngagementTime.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Localization/LocalizedStringExtensions.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"

namespace Entities {
inline namespace QuestSystem {

REFLECT(AQuestDefinition, SavedDefinition) {
    // The alias lets data that names this field _Condition fill it as well.
    FIELD(_AvailabilityCondition).Alias("_Condition");
    FIELD(_VisibilityRequirement);
    FIELD(_ProgressionRequirement);
    FIELD(_QuestDisplayOverride);
}

REFLECT(InvalidatedQuestDefinition, AQuestDefinition) {}
REFLECT(QuestDefinitionsTranslator, ADefinitionsTranslator) {}
REFLECT(AQuestSaveData, Object) {}

// The category has no entry here, so it is not stored with the quest and has to be set again
// through SetCategory after a load.
REFLECT(AQuestInstance<>, Object) {
    type.AfterRead(&AQuestInstance<>::AfterRead);
    FIELD(_Definition).Json("def");
    FIELD(_Reward).Json("rew");
    FIELD(_IsNew).Json("new");
    FIELD(_TimeReceived).Json("tRec");
    FIELD(_TimeCompleted).Json("tCom");
}

// The script test runs last, and is skipped when the condition has already refused.
bool AQuestDefinition::EvaluateAvailabilityCondition() const {
    if (_AvailabilityCondition && !_AvailabilityCondition->Evaluate()) return false;
    return EvaluateScriptAvailabilityCondition();
}

bool AQuestDefinition::IsVisible() const {
    return !_VisibilityRequirement || _VisibilityRequirement->Evaluate();
}

bool AQuestDefinition::CanProgress() const {
    return !_ProgressionRequirement || _ProgressionRequirement->Evaluate();
}

// The signal belongs to the requirement, so a null result means there is nothing to subscribe to,
// and callers must test for it.
Signal<>* AQuestDefinition::VisibilityChangedSignal() const {
    return _VisibilityRequirement ? &_VisibilityRequirement->StateChangedSignal() : nullptr;
}

Signal<>* AQuestDefinition::ProgressionChangedSignal() const {
    return _ProgressionRequirement ? &_ProgressionRequirement->StateChangedSignal() : nullptr;
}

// Without a tracker the time stays at its default of 0; a tracker that has no total yet gives 0
// too.
AQuestInstance<>::AQuestInstance(Ref<AQuestDefinition> definition, Ref<IRewardInstance> reward)
    : _Definition(std::move(definition)), _Reward(OrEmpty(std::move(reward))) {
    if (AGame::TryGetService<IEngagementTimeTracker>()) {
        _TimeReceived = Engagement::Time().value_or(0);
    } else {
        Log::Error("[{}] Failed to record TimeReceived: IEngagementTimeTracker service not available.", TypeName());
    }
}

// A saved quest that lost its reward is still the player's: it pays nothing, but it can be claimed and archived.
void AQuestInstance<>::AfterRead() {
    if (_Reward) return;
    Log::Warning("[{}] A saved quest of {} has no reward; it pays nothing", TypeName(),
                 _Definition ? _Definition->SaveID() : std::string("no definition"));
    _Reward = New<EmptyRewardInstance>();
}

bool AQuestInstance<>::IsClaimed() const {
    return _Reward && _Reward->IsClaimed();
}

bool AQuestInstance<>::IsVisible() const {
    return !_Definition || _Definition->IsVisible();
}

bool AQuestInstance<>::CanProgress() const {
    // A definition or category that is not set does not block progress; one that is set can veto
    // it.
    if (_Definition && !_Definition->CanProgress()) return false;
    return !_category || _category->CanProgress();
}

bool AQuestInstance<>::IsValid() const {
    return _Definition && _Definition->IsValid();
}

void AQuestInstance<>::SetIsNew(bool isNew) {
    if (_IsNew == isNew) return;
    _IsNew = isNew;
    InvokeStateUpdated();
    SetDirtySignal.Dispatch();
}

void AQuestInstance<>::SetTimeReceived(int64_t seconds) {
    _TimeReceived = seconds;
    SetDirtySignal.Dispatch();
}

void AQuestInstance<>::SetTimeCompleted(std::optional<int64_t> seconds) {
    _TimeCompleted = seconds;
    SetDirtySignal.Dispatch();
}

void AQuestInstance<>::PopulateLocalizeParams(LocalizedString& text) const {
    if (_Definition) _Definition->PopulateLocalizeParams(text);
}

// Completion is reported while no completion time is stored. Without a tracker, or before it has a total, the time
// is stored as 0: an empty one would report the completion again at every update, and regenerate the category.
void AQuestInstance<>::InvokeStateUpdated() {
    StateUpdatedSignal.Dispatch();
    if (_TimeCompleted || !IsCompleted() || IsClaimed()) return;
    if (!AGame::TryGetService<IEngagementTimeTracker>())
        Log::Error("[{}] Failed to record TimeCompleted: IEngagementTimeTracker service not available.", TypeName());
    // The time is stored before CompletedSignal goes out, so a listener that causes another state
    // update stops at the test above and completion is not reported twice.
    SetTimeCompleted(Engagement::Time().value_or(0));
    CompletedSignal.Dispatch();
    UnRegisterListeners();
}

void AQuestInstance<>::SetClaimed() {
    if (_Reward && !_Reward->IsClaimed()) {
        // Written directly, since SetIsNew would send a state update before the reward is marked.
        // With the reward claimed first, listeners of the signals below find the quest already
        // claimed, and InvokeStateUpdated does not report it as completed.
        _IsNew = false;
        _Reward->SetClaimed(true);
    }
    RewardClaimedSignal.Dispatch();
    InvokeStateUpdated();
    SetDirtySignal.Dispatch();
}

std::string AQuestInstance<>::GetLocalizedTitle() const {
    const LocalizedString* title = _Definition ? _Definition->TitleLocalized() : nullptr;
    // A new text is built for each call, so the parameters are set on it and not on the
    // definition's title.
    LocalizedString text(title ? title->Table() : LocalizedString::UNDEFINED.Table(),
                         title ? title->Key() : LocalizedString::UNDEFINED.Key());
    PopulateLocalizeParams(text);
    return LocalizedStringExtensions::GetSafeLocalizedString(text);
}

}  // namespace QuestSystem
}  // namespace Entities
