/*
 * Runs a tutorial as one coroutine: Play walks the steps in order and PlayStep shows each one
 * until it is done or the tutorial ends. Subclasses, wait conditions and outside callers only set
 * `_stepDone` or `_ending`, which the loops read when they next resume.
 */
#include "Korrin/Tutorials/ATutorialController.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/IEventAggregator.h"
#include "Korrin/Tutorials/TutorialsManager.h"
#include "Korrin/View/InterfaceState.h"

namespace Korrin {

REFLECT(ATutorialController<>, Component) {
    FIELD(_Patience);
}

namespace {

void Execute(const std::vector<Ref<ATutorialAction>>& actions) {
    for (const Ref<ATutorialAction>& action : actions) Guarded([&] { action->Execute(); }, action.Get());
}

}  // namespace

Task<> ATutorialController<>::Play(Ref<ATutorialStepList<>> tutorial, Action<> onLearned) {
    _stepList = tutorial;
    _ending = Ending::None;
    for (int i = 0; i < tutorial->StepCount() && _ending == Ending::None; ++i) {
        const Ref<ATutorialStep> step = tutorial->TryGetStep(i);
        if (!step || !ConditionExtensions::TryEvaluate(step->Condition)) continue;
        if (step->Delay > 0) co_await DelayRealtime(step->Delay, DestroyToken());
        // Skip or Cancel may have come during the delay.
        if (_ending != Ending::None) break;
        _step = i;
        AGame::GlobalEventAggregator().Trigger(EventTutorialStepEntered{tutorial->Flag(), i});
        co_await PlayStep(step);
        // A step cut short by Skip or Cancel is not done and saves nothing here. `onLearned` may
        // run several times in one tutorial, as the call at the end follows those of saving steps.
        if (step->SavesProgress && _stepDone) onLearned();
    }
    _stepList = nullptr;
    if (_ending != Ending::Canceled) onLearned();
}

Task<> ATutorialController<>::PlayStep(Ref<ATutorialStep> step) {
    _stepDone = false;
    _windowShown = false;
    Execute(step->OnEnter);
    try {
        if (step->WaitUntil) step->WaitUntil->RegisterCallback({this, &ATutorialController<>::FinishStep});
        ShowStep(*step);
        // `unseen` adds up only while the step cannot be shown and no window is open, and
        // otherwise falls back to 0. With a patience of 6, 5 seconds out of sight and one frame in
        // sight start the count afresh.
        for (float unseen = 0; !_stepDone && _ending == Ending::None;) {
            // The player may take any time over a window that has come in between.
            unseen = UpdateStep(*step) || InterfaceState::IsAnyWindowOpen() ? 0 : unseen + Time::UnscaledDeltaTime();
            if (unseen > _Patience) Cancel();
            if (!_stepDone) co_await NextFrame(DestroyToken());
        }
    } catch (const OperationCanceled&) {
        _stepList->CancelAnyActiveWaitUntils();
        // Passed on so that Play ends as well, without HideStep, exit actions or `onLearned`.
        throw;
    } catch (const std::exception&) {
        Log::WriteException(std::current_exception(), _stepList.Get());
        // A step that fails gives the tutorial up, but still goes through the cleanup below.
        Cancel();
    }
    _stepList->CancelAnyActiveWaitUntils();
    HideStep();
    if (std::exchange(_windowShown, false))
        AGame::GlobalEventAggregator().Trigger(EventTutorialWindowClosed{_stepList->Flag(), _step});
    Execute(step->OnExit);
}

void ATutorialController<>::AnnounceWindowShown() {
    if (!_stepList) return;
    _windowShown = true;
    AGame::GlobalEventAggregator().Trigger(EventTutorialWindowShown{_stepList->Flag(), _step});
}

void ATutorialController<>::End(Ending ending) {
    // The first ending stands: a Cancel after a Skip changes nothing.
    if (_ending == Ending::None) _ending = ending;
}

}  // namespace Korrin
