#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"
#include "Korrin/Tutorials/TutorialSteps.h"

namespace Korrin {

/// Takes the player through the steps of a tutorial. A subclass gives them their look.
template <class TStepList = void, class TStep = void>
class ATutorialController;

template <>
class ATutorialController<void, void> : public Component {
    REFLECTED(ATutorialController);

public:
    /// `onLearned` is called when a step saves the progress, when the last one is done, and on skipping.
    Task<> Play(Ref<ATutorialStepList<>> tutorial, Action<> onLearned);
    /// Ends the tutorial for good.
    void Skip() { End(Ending::Skipped); }
    /// Ends it for now.
    void Cancel() { End(Ending::Canceled); }

protected:
    virtual void ShowStep(ATutorialStep& step) = 0;
    /// Every frame. False while the step cannot be shown, when it must not be in the player's way either.
    virtual bool UpdateStep(ATutorialStep& step) = 0;
    /// Nothing is to be seen until the next step.
    virtual void HideStep() = 0;
    void FinishStep() { _stepDone = true; }
    /// Announces that the running step's words have come on the screen; their leaving is announced when it ends.
    void AnnounceWindowShown();

    Ref<ATutorialStepList<>> _stepList;

private:
    enum class Ending { None, Skipped, Canceled };

    Task<> PlayStep(Ref<ATutorialStep> step);
    void End(Ending ending);

    float _Patience = 6;  ///< A step that cannot be shown for so many real seconds gives the tutorial up.

    Ending _ending = Ending::None;
    bool _stepDone = false;
    bool _windowShown = false;
    int _step = 0;
};

/// A controller for one class of tutorials.
template <class TStepList, class TStep>
class ATutorialController : public ATutorialController<> {
public:
    /// Null while none runs; throws for one of another class.
    TStepList* GetTutorialStepList() const { return _stepList ? &dynamic_cast<TStepList&>(*_stepList) : nullptr; }
    void SetTutorialStepList(Ref<TStepList> stepList) { _stepList = std::move(stepList); }

protected:
    virtual void Show(TStep& step) = 0;
    virtual bool Update(TStep& step) = 0;

private:
    void ShowStep(ATutorialStep& step) final { Show(dynamic_cast<TStep&>(step)); }
    bool UpdateStep(ATutorialStep& step) final { return Update(dynamic_cast<TStep&>(step)); }
};

}  // namespace Korrin
