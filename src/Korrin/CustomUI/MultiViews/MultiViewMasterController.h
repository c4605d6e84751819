#pragma once

#include "Engine/Signals/Signal.h"
#include "Korrin/Data/DataAssetID.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace MultiViews {

/// One named state of a part of the interface.
class MultiViewStateID final : public DataAssetID {
    REFLECTED(MultiViewStateID);
};

/// The states of one multi-view.
class MultiViewDefinition final : public DataAssetIDCollection<MultiViewStateID> {
    REFLECTED(MultiViewDefinition);
};

/// Holds the state of a part of the interface, and announces it to the components that name it.
class MultiViewMasterController final : public AViewBehaviour {
    REFLECTED(MultiViewMasterController);

public:
    const Ref<MultiViewDefinition>& Definition() const { return _Definition; }
    /// Null until a state is set; the first frame sets the default one, unless code has been quicker.
    const Ref<MultiViewStateID>& CurrentState() const { return _currentState; }
    /// Announces it also when it is the current one.
    void SetState(Ref<MultiViewStateID> state, bool immediately = false);
    void SetCurrentState(Ref<MultiViewStateID> state) { SetState(std::move(state), false); }
    void SetPreviousState(bool immediately = false) { SetState(_prevState, immediately); }

    Signal<Ref<MultiViewStateID>, bool> SetViewStateSignal;
    Signal<Ref<MultiViewStateID>> ViewStateChangedSignal;

private:
    void OnFirstFrame() override;

    bool _IterateAllStatesOnInit = false;
    Ref<MultiViewStateID> _DefaultState;
    Ref<MultiViewDefinition> _Definition;

    Ref<MultiViewStateID> _currentState;
    Ref<MultiViewStateID> _prevState;
};

/// Makes the button of its object switch a multi-view to one state.
class ChangeMultiViewStateButton final : public Component {
    REFLECTED(ChangeMultiViewStateButton);

public:
    void OnButtonClicked() { _MasterController->SetState(_TargetState, _ChangeImmediately); }
    /// The master's; null without a master.
    Ref<MultiViewDefinition> Definition() const {
        return _MasterController ? _MasterController->Definition() : nullptr;
    }

private:
    void OnWake() override;
    void OnDestroy() override;

    Weak<MultiViewMasterController> _MasterController;
    Ref<MultiViewStateID> _TargetState;
    bool _ChangeImmediately = false;
};

}  // namespace MultiViews
}  // namespace CustomUI
}  // namespace Korrin
