/*
 * Registers the tutorial data types and holds the logic that ties them to the tutorials manager.
 * Whether a flag is completed is asked of the manager each time and not kept here, so
 * IsReadyToStart and TutorialFlagRequirement get the same answer. The requirement hooks the
 * manager's TutorialCompleted signal only once that service exists.
 */
#include "Korrin/Tutorials/TutorialSteps.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Tutorials/TutorialsManager.h"
#include "Korrin/View/Components/ViewIdentifier.h"

namespace Korrin {

REFLECT(TutorialFlag, EnhancedDataAsset) {}

REFLECT(ATutorialAction, Object) {}

REFLECT(ATutorialWaitUntil, Object) {}

REFLECT(TutorialWaitUntilCondition, ATutorialWaitUntil) {
    type.Shorthand("Condition");
    FIELD(_Condition).Required();
}

REFLECT(ATutorialStep, Object) {
    FIELD(Condition);
    FIELD(Delay);
    FIELD(OnEnter);
    FIELD(OnExit);
    FIELD(WaitUntil);
    FIELD(SavesProgress);
}

REFLECT(ATutorialStepList<>, EnhancedDataAsset) {
    FIELD(_Flag).Required();
    FIELD(_RequiredFlags);
    FIELD(_StartCondition);
    FIELD(_TriggerView);
    FIELD(_StartsOverWindows);
}

REFLECT(TutorialFlagRequirement, ABoolRequirement) {
    type.Shorthand("Flag");
    FIELD(_Flag).Required();
}

namespace {

bool IsCompleted(const Ref<TutorialFlag>& flag) {
    // Without a manager every flag counts as not completed, so a tutorial with required flags
    // cannot start then.
    const Weak<ITutorialsManager> tutorials = AGame::TryGetService<ITutorialsManager>();
    return tutorials && tutorials->IsTutorialFlagCompleted(*flag);
}

}  // namespace

Task<> TutorialWaitUntilCondition::Watch(Action<> callback, CancellationToken token) {
    // The condition is polled, not listened to, so it needs no change signal of its own.
    co_await Until([this] { return _Condition->Evaluate(); }, token);
    callback();
}

bool ATutorialStepList<>::IsReadyToStart() const {
    // An empty list of required flags passes, as all_of holds for an empty range.
    return !IsCompleted(_Flag) && std::ranges::all_of(_RequiredFlags, IsCompleted) &&
           ConditionExtensions::TryEvaluate(_StartCondition);
}

void TutorialFlagRequirement::RegisterListeners() {
    AGame::AddOnServiceCallback<ITutorialsManager>({this, &TutorialFlagRequirement::OnTutorialsReady});
}

void TutorialFlagRequirement::UnregisterListeners() {
    AGame::RemoveOnServiceCallback<ITutorialsManager>({this, &TutorialFlagRequirement::OnTutorialsReady});
    // The manager may never have come or may be gone already, and then there is no signal to
    // leave.
    if (const Weak<ITutorialsManager> tutorials = AGame::TryGetService<ITutorialsManager>()) {
        tutorials->TutorialCompleted.RemoveListener(this, &TutorialFlagRequirement::OnFlagCompleted);
    }
}

void TutorialFlagRequirement::OnTutorialsReady(Weak<ITutorialsManager> tutorials) {
    tutorials->TutorialCompleted.AddListener(this, &TutorialFlagRequirement::OnFlagCompleted);
    // Until now GetValue was false for want of a manager, even for a flag saved as completed, so
    // dependents must ask again.
    DispatchStateChanged();
}

bool TutorialFlagRequirement::GetValue() const {
    return IsCompleted(_Flag);
}

}  // namespace Korrin
