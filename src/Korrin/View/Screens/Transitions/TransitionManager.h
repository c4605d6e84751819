#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/View/Screens/Transitions/AScreenTransition.h"

namespace Korrin {

class DefaultTransitionScreenChangeController;

/// How the change from one screen to another looks.
class ITransitionPreset {
public:
    virtual bool WaitForUnloadBeforeLoad() const = 0;
    virtual int WaitFramesAfterLoad() const = 0;
    /// Null: a cut.
    virtual const Ref<AScreenTransition>& Transition() const = 0;

protected:
    ~ITransitionPreset() = default;
};

/// The transition for one pair of screens; the empty one is a cut.
class TransitionPreset final : public ITransitionPreset {
public:
    REFLECTED_STRUCT(TransitionPreset);

    bool WaitForUnloadBeforeLoad() const override { return _waitForUnloadBeforeLoad; }
    int WaitFramesAfterLoad() const override { return _waitFramesAfterLoad; }
    const Ref<AScreenTransition>& Transition() const override { return _transition; }

    std::string FromScreen;
    std::string ToScreen;

private:
    bool _waitForUnloadBeforeLoad = false;
    int _waitFramesAfterLoad = 0;
    Ref<AScreenTransition> _transition;
};

/// Chooses the transition for a change of screen.
class IScreenTransitionManager : public virtual IService, public virtual IScreenChangeControllerProvider {
public:
    /// The empty preset when none applies. GetCustomController then answers for this choice.
    virtual TransitionPreset PrepareTransition(std::string_view oldScreenID, std::string_view newScreenID) = 0;
};

/// Takes the first authored preset that names both screens, or else the default one.
class TransitionManager final : public AServiceManager<IScreenTransitionManager>, public IScreenTransitionManager {
    REFLECTED(TransitionManager);

public:
    TransitionPreset PrepareTransition(std::string_view oldScreenID, std::string_view newScreenID) override;
    Ref<AScreenChangeController> GetCustomController(ScreenManager& screenManager) override;

private:
    bool _UseDefaultTransition = false;
    TransitionPreset _DefaultTransition;
    std::vector<TransitionPreset> _TransitionPresets;

    TransitionPreset _currentTransitionPreset;
    /// The copy of the preset's transition for the change being prepared: each change starts from the authored values.
    Ref<AScreenTransition> _currentTransition;
    /// One for all changes, handed the current transition each time.
    Ref<DefaultTransitionScreenChangeController> _defaultController;
};

}  // namespace Korrin
