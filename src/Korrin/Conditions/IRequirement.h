#pragma once

#include "Korrin/Conditions/ICondition.h"

namespace Korrin {

/// How a requirement stands.
struct RequirementState {
    static RequirementState Of(bool met) { return {met, met ? 1.0f : 0.0f}; }

    bool Met = false;
    float Progress = 0;  ///< 0 to 1.
};

/// A condition that can tell how near it is to being met, and announce that this may have changed. It listens to its
/// inputs only between RegisterListeners and UnregisterListeners; its owner listens to it, and evaluates it again.
class IRequirement : public virtual ICondition {
public:
    virtual Signal<>& StateChangedSignal() { return _stateChangedSignal; }
    virtual void RegisterListeners() = 0;
    virtual void UnregisterListeners() = 0;
    virtual RequirementState EvaluateState() const = 0;

    /// Registers the requirement's listeners and adds `listener` to its signal; StopListening undoes both.
    void StartListening(const Action<>& listener);
    void StopListening(const Action<>& listener);

private:
    Signal<> _stateChangedSignal;
};

}  // namespace Korrin
