#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/View/Screens/Transitions/AScreenTransition.h"

namespace Korrin {

/// How the change from one screen to another looks.
struct TransitionPreset {
    REFLECTED_STRUCT(TransitionPreset);

    std::string FromScreen;
    std::string ToScreen;
    bool WaitForUnloadBeforeLoad = false;
    int WaitFramesAfterLoad = 0;
    Ref<AScreenTransition> Transition;  ///< Null: a cut.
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
};

}  // namespace Korrin
