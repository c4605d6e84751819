/*
 * Moves a run between its states, one change at a time. SetState restarts the shared cancellation
 * source and hands its token to ChangeState, which leaves the old state, waits out the transition
 * unless the change is immediate, and then enters the target. The states themselves ask to be left
 * through their exit request event, which leads back to SetState.
 */
#include "Entities/Level/States/LevelStateController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/States/AfterLevelState.h"
#include "Entities/Level/States/BattleLevelState.h"
#include "Entities/Level/States/BuildLevelState.h"
#include "Entities/Level/States/InitialLevelState.h"
#include "Korrin/CustomUI/MultiViews/MultiViewMasterController.h"

namespace Entities {

REFLECT(LevelStateController, Component) {
    FIELD(_LevelSceneHandler).Required();
    FIELD(_InitialState).Required();
    FIELD(_BuildState);
    FIELD(_BattleState).Required();
    FIELD(_AfterLevelState).Required();
    FIELD(_TransitionStateID);
    FIELD(_TransitionDuration);
    FIELD(_TransitionAnimation);
}

void LevelStateController::Initialize(RunInstance& run) {
    // Immediate, so the state in force is left before the states are given another run.
    SetState(LevelStateType::Undefined, true);
    for (const Ref<ALevelState>& state : LevelStates()) state->Initialize(run, *_LevelSceneHandler);
}

void LevelStateController::Terminate() {
    SetState(LevelStateType::Undefined, true);
    for (const Ref<ALevelState>& state : LevelStates()) state->Terminate();
}

LevelStateType LevelStateController::CurrentStateType() const {
    return _currentState ? _currentState->StateType() : LevelStateType::Undefined;
}

bool LevelStateController::IsBattleSuspended() const {
    // During an animated change out of the battle this still asks the battle state, since
    // _currentState moves on only after the wait.
    return _currentState == _BattleState && _BattleState->IsSuspended();
}

Ref<ALevelState> LevelStateController::GetState(LevelStateType type) const {
    for (const Ref<ALevelState>& state : LevelStates()) {
        if (state->StateType() == type) return state;
    }
    return nullptr;
}

std::vector<Ref<ALevelState>> LevelStateController::LevelStates() const {
    // The build state may be unset; leaving it out lets the loops over this list go without a null
    // check.
    return {_InitialState, _BattleState, _AfterLevelState};
}

void LevelStateController::SetState(Ref<ALevelState> state, bool immediate) {
    ChangeState(std::move(state), immediate, _change.Restart(DestroyToken()));
}

Task<> LevelStateController::ChangeState(Ref<ALevelState> target, bool immediate, CancellationToken token) {
    // Clearing the flag keeps a state from being left twice. If a second change arrives 0.4
    // seconds into a transition, _currentState still names the old state, but its OnExit is not
    // run again.
    if (std::exchange(_isEntered, false)) {
        _currentState->StateExitRequestEvent.RemoveListener(this, &LevelStateController::OnCurrentStateExitRequested);
        OnBeforeCurrentStateChangedSignal.Dispatch(target.Get());
        _currentState->OnExit();
        if (!immediate) ShowView(_TransitionStateID, false);
    }
    // Also done when no state was left: the animation plays and the wait runs, only the transition
    // view is not shown.
    if (!immediate) {
        _TransitionAnimation.Play();
        co_await Delay(_TransitionDuration, token);
    }
    // A newer change may have begun during the wait or from within OnExit; going on would enter
    // this target on top of it.
    if (token.IsCanceled()) co_return;

    _currentState = target;
    if (target) {
        _isEntered = true;
        ShowView(target->StateID(), immediate);
        target->OnEnter();
        target->StateExitRequestEvent.AddListener(this, &LevelStateController::OnCurrentStateExitRequested);
    }
    // Entering may itself have started another change, and then this target must not be announced
    // as the current one.
    if (!token.IsCanceled()) OnCurrentStateChangedSignal.Dispatch(target.Get());
}

void LevelStateController::ShowView(const Ref<MultiViewStateID>& stateID, bool immediate) {
    const auto& view = _LevelSceneHandler->ViewController();
    if (view && stateID) view->SetState(stateID, immediate);
}

}  // namespace Entities
