#pragma once

#include "Engine/Reflection/Enum.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A control with named states, of which it applies the current one when it wakes; so content gives `CurrentState`.
class AMultiStateBehaviour : public Component {
    REFLECTED(AMultiStateBehaviour);

public:
    /// The last id asked for, even if no state has it.
    const std::string& CurrentState() const { return _CurrentState; }
    /// Stores and applies it, whether or not there is such a state.
    void SetCurrentState(std::string stateID) { ApplyState(std::move(stateID)); }
    /// Stores the id; the kinds then apply their state of that id, or log an error and answer false when there is none.
    virtual bool ApplyState(std::string stateID);
    /// Applies the state that is named after the enumerator.
    template <class Enum>
        requires std::is_enum_v<Enum>
    bool ApplyState(Enum state) {
        return ApplyState(EnumName(state));
    }
    virtual std::vector<std::string> GetAvailableStates() const = 0;

protected:
    void OnWake() override { ApplyState(_CurrentState); }

private:
    std::string _CurrentState;
};

}  // namespace Korrin
