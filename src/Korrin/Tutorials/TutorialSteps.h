#pragma once

#include <vector>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Signals/Delegate.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {

class ITutorialsManager;
inline namespace View {
class ViewIdentifier;
}  // namespace View

/// Something that the player has been taught. It is saved by its name.
class TutorialFlag final : public EnhancedDataAsset {
    REFLECTED(TutorialFlag);
};

/// What a step does to the game as it begins or ends.
class ATutorialAction : public virtual Object {
    REFLECTED(ATutorialAction);

public:
    virtual void Execute() = 0;
};

/// What a step waits for.
class ATutorialWaitUntil : public virtual Object {
    REFLECTED(ATutorialWaitUntil);

public:
    /// It may call back at once, and more than once.
    virtual void RegisterCallback(const Action<>& callback) = 0;
    /// Stops listening; harmless when it is not.
    virtual void Cancel() = 0;
};

/// Waits until a condition holds.
class TutorialWaitUntilCondition final : public ATutorialWaitUntil {
    REFLECTED(TutorialWaitUntilCondition);

public:
    void RegisterCallback(const Action<>& callback) override { Watch(callback, _watching.Restart()); }
    void Cancel() override { _watching.Cancel(); }

private:
    Task<> Watch(Action<> callback, CancellationToken token);

    Ref<ICondition> _Condition;

    CancellationSource _watching;
};

/// One step of a tutorial, apart from its look.
class ATutorialStep : public Object {
    REFLECTED(ATutorialStep);

public:
    Ref<ICondition> Condition;  ///< The step is passed over unless this holds.
    float Delay = 0;            ///< Real seconds before it begins, in which nothing is shown.
    std::vector<Ref<ATutorialAction>> OnEnter;
    std::vector<Ref<ATutorialAction>> OnExit;  ///< Also when the tutorial is skipped or given up in this step.
    Ref<ATutorialWaitUntil> WaitUntil;         ///< Ends the step, in place of a tap.
    bool SavesProgress = false;                ///< Once this step is done, the tutorial never starts again.
};

/// A tutorial: when it may start, and its steps.
template <class TStep = void>
class ATutorialStepList;

template <>
class ATutorialStepList<void> : public EnhancedDataAsset {
    REFLECTED(ATutorialStepList);

public:
    const Ref<TutorialFlag>& Flag() const { return _Flag; }
    /// It has yet to be completed, those before it have been, and its condition holds.
    virtual bool IsReadyToStart() const;
    /// Null for a tutorial that only code starts.
    const Ref<ViewIdentifier>& TriggerView() const { return _TriggerView; }
    bool StartsOverWindows() const { return _StartsOverWindows; }

    virtual int StepCount() const = 0;
    /// Null when there is no such step.
    virtual ATutorialStep* TryGetStep(int index) const = 0;
    /// Stops every step's wait, as a tutorial that ends in the middle of one must.
    virtual void CancelAnyActiveWaitUntils() = 0;

private:
    Ref<TutorialFlag> _Flag;
    std::vector<Ref<TutorialFlag>> _RequiredFlags;
    Ref<ICondition> _StartCondition;
    Ref<ViewIdentifier> _TriggerView;  ///< It starts by itself while this is visible.
    bool _StartsOverWindows = false;   ///< For a trigger view that is in a window.
};

/// A tutorial with steps of one class.
template <class TStep>
class ATutorialStepList : public ATutorialStepList<> {
    REFLECTED_TEMPLATE(ATutorialStepList, ATutorialStepList<>) { FIELD(_Steps); }

    const std::vector<Ref<TStep>>& Steps() const { return _Steps; }
    int StepCount() const override { return static_cast<int>(_Steps.size()); }
    TStep* TryGetStep(int index) const override {
        return index >= 0 && index < StepCount() ? _Steps[index].Get() : nullptr;
    }
    void CancelAnyActiveWaitUntils() override {
        for (const Ref<TStep>& step : _Steps) {
            if (step && step->WaitUntil) step->WaitUntil->Cancel();
        }
    }

private:
    std::vector<Ref<TStep>> _Steps;
};

/// Holds once a tutorial has been completed or skipped.
class TutorialFlagRequirement final : public ABoolRequirement {
    REFLECTED(TutorialFlagRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    bool GetValue() const override;
    void OnTutorialsReady(Weak<ITutorialsManager> tutorials);
    void OnFlagCompleted(TutorialFlag&) { DispatchStateChanged(); }

    Ref<TutorialFlag> _Flag;
};

}  // namespace Korrin
