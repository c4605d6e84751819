#pragma once

#include <vector>

#include "Engine/Signals/Signal.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Tutorials/TutorialSteps.h"

namespace Korrin {

template <class TStepList, class TStep>
class ATutorialController;
class PersistentStringListVariable;

/// A tutorial has started.
struct OnTutorialInitialize {
    Ref<TutorialFlag> Flag;
};

/// A step has begun; the first is 0.
struct EventTutorialStepEntered {
    Ref<TutorialFlag> Flag;
    int Step = 0;
};

/// A step's words have come on the screen, in the tutorial's speech; once a step.
struct EventTutorialWindowShown {
    Ref<TutorialFlag> Flag;
    int Step = 0;
};

/// The words of a step that were shown have left the screen, the step being over; once for each showing.
struct EventTutorialWindowClosed {
    Ref<TutorialFlag> Flag;
    int Step = 0;
};

/// A flag has been completed, which happens once.
struct EventTutorialCompleted {
    Ref<TutorialFlag> Flag;
};

/// A tutorial is over, completed or not.
struct OnTutorialDeactivate {
    Ref<TutorialFlag> Flag;
};

/// Runs one tutorial at a time, and remembers which are done.
class ITutorialsManager : public virtual IService {
public:
    /// False when it is not ready or another one runs. `onFinished` is called however it ends.
    virtual bool TryStartTutorialIfReady(ATutorialStepList<>& tutorial, const Action<>& onFinished = {}) = 0;
    virtual bool IsTutorialRunning() const = 0;
    /// Gives up the running tutorial, which may start again.
    virtual void CancelTutorial() = 0;

    virtual bool IsTutorialFlagCompleted(const TutorialFlag& flag) const = 0;
    virtual void CompleteTutorialFlag(TutorialFlag& flag) = 0;

    Signal<TutorialFlag&> TutorialCompleted;
};

/// Also starts the tutorials that have a trigger view, each at most once for every showing of that view.
class TutorialsManager final : public AServiceManager<ITutorialsManager>, public ITutorialsManager {
    REFLECTED(TutorialsManager);

public:
    bool TryStartTutorialIfReady(ATutorialStepList<>& tutorial, const Action<>& onFinished = {}) override;
    bool IsTutorialRunning() const override { return _running; }
    void CancelTutorial() override;
    bool IsTutorialFlagCompleted(const TutorialFlag& flag) const override;
    void CompleteTutorialFlag(TutorialFlag& flag) override;

private:
    /// A tutorial that starts by itself.
    struct Triggered {
        Ref<ATutorialStepList<>> Tutorial;
        bool Tried = false;
    };

    void OnWake() override;
    void OnFrameUpdate() override;
    Task<> Run(Ref<ATutorialStepList<>> tutorial, Action<> onFinished);

    Weak<ATutorialController<void, void>> _Controller;
    Ref<PersistentStringListVariable> _CompletedFlags;

    std::vector<Triggered> _triggered;
    bool _running = false;
};

}  // namespace Korrin
