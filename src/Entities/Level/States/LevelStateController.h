#pragma once

#include "Entities/Level/States/ALevelState.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Entities {

class AfterLevelState;
class BattleLevelState;
class BuildLevelState;
class InitialLevelState;

/// Takes a run through its states, and shows the view of each.
class LevelStateController final : public Component {
    REFLECTED(LevelStateController);

public:
    void Initialize(RunInstance& run);
    void StartFlow() { SetState(LevelStateType::Initial, true); }
    void ResumeFlow() { SetState(LevelStateType::Battle, true); }
    void Terminate();

    /// May be null. During an animated change it is still the state that was left.
    const Ref<ALevelState>& CurrentState() const { return _currentState; }
    LevelStateType CurrentStateType() const;
    /// An animated change to the state of that type.
    void SetCurrentStateType(LevelStateType type) { SetState(type, false); }
    bool IsBattleSuspended() const;
    /// Null for Undefined and Build.
    Ref<ALevelState> GetState(LevelStateType type) const;
    std::vector<Ref<ALevelState>> LevelStates() const;

    /// An immediate change is over when the call returns. A change that is still waiting is dropped.
    void SetState(LevelStateType type, bool immediate = false) { SetState(GetState(type), immediate); }
    /// To no state with null.
    void SetState(Ref<ALevelState> state, bool immediate = false);

    // Each carries the next state, or null.
    Signal<ALevelState*> OnBeforeCurrentStateChangedSignal;
    Signal<ALevelState*> OnCurrentStateChangedSignal;

private:
    void OnCurrentStateExitRequested(LevelStateType nextState, bool immediate) { SetState(nextState, immediate); }
    Task<> ChangeState(Ref<ALevelState> target, bool immediate, CancellationToken token);
    void ShowView(const Ref<MultiViewStateID>& stateID, bool immediate);

    Weak<LevelSceneHandler> _LevelSceneHandler;
    Ref<InitialLevelState> _InitialState;
    Ref<BuildLevelState> _BuildState;  ///< Kept, and never entered: it is not one of the LevelStates.
    Ref<BattleLevelState> _BattleState;
    Ref<AfterLevelState> _AfterLevelState;
    Ref<MultiViewStateID> _TransitionStateID;
    float _TransitionDuration = 1;  ///< Seconds of game time.
    TweenAnimationField _TransitionAnimation;

    Ref<ALevelState> _currentState;
    bool _isEntered = false;
    CancellationSource _change;
};

}  // namespace Entities
