#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace MultiViews {
class MultiViewStateID;
}  // namespace MultiViews
}  // namespace CustomUI
}  // namespace Korrin

namespace Entities {

class LevelSceneHandler;
class RunInstance;

/// The phases of a run. No run enters Build.
enum class LevelStateType { Undefined, Initial, Build, Battle, AfterLevel };

/// How a state asks to be left: for the next state, at once or animated.
using StateExitRequest = Action<LevelStateType, bool>;

/// One phase of a run, authored inside the LevelStateController.
class ALevelState : public virtual Object {
    REFLECTED(ALevelState);

public:
    virtual LevelStateType StateType() const = 0;
    /// The view that the scene shows meanwhile.
    const Ref<MultiViewStateID>& StateID() const { return _StateID; }

    /// Binds it to the run, then lets it prepare.
    void Initialize(RunInstance& run, LevelSceneHandler& scene);
    /// Its preparation for the run that it has been bound to.
    virtual void Initialize() {}
    virtual void Terminate();
    /// Null outside a run.
    const Ref<RunInstance>& GetRunInstance() const { return _run; }
    const Weak<LevelSceneHandler>& GetLevelSceneHandler() const { return _scene; }
    virtual void OnEnter() {}
    virtual void OnExit() {}

    /// Asks the controller, which listens only while this is the current state, to move on. The context is not
    /// passed on.
    void RequestExit(LevelStateType nextState, bool immediate, const Ref<Object>& context = nullptr);

    /// Heard by the controller while this is the current state.
    Signal<LevelStateType, bool> StateExitRequestEvent;

protected:
    Ref<RunInstance> _run;
    Weak<LevelSceneHandler> _scene;

private:
    Ref<MultiViewStateID> _StateID;
};

}  // namespace Entities
