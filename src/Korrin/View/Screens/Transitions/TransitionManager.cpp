/*
 * Picks the transition for a pair of screens and supplies the controller that plays it.
 * PrepareTransition stores its choice, and GetCustomController reads it, so the two must be called
 * in that order for each change. A choice without a transition yields no controller.
 */
#include "Korrin/View/Screens/Transitions/TransitionManager.h"

#include "Engine/Reflection/Clone.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Screens/ScreenChangeControllers.h"

namespace Korrin {

REFLECT_STRUCT(TransitionPreset) {
    FIELD(FromScreen);
    FIELD(ToScreen);
    FIELD(_waitForUnloadBeforeLoad).Alias("WaitForUnloadBeforeLoad");
    FIELD(_waitFramesAfterLoad).Alias("WaitFramesAfterLoad");
    FIELD(_transition).Alias("Transition");
}

REFLECT(TransitionManager, ABaseServiceManager<>) {
    FIELD(_UseDefaultTransition).Alias("UseDefaultTransition");
    FIELD(_DefaultTransition).Alias("DefaultTransition");
    FIELD(_TransitionPresets).Alias("TransitionPresets");
}

TransitionPreset TransitionManager::PrepareTransition(std::string_view oldScreenID, std::string_view newScreenID) {
    // Both names must match exactly, and the first match in the authored order wins, so a later
    // duplicate pair is never reached.
    const auto named = std::ranges::find_if(_TransitionPresets, [&](const TransitionPreset& preset) {
        return preset.FromScreen == oldScreenID && preset.ToScreen == newScreenID;
    });
    // A named preset wins even if its transition is null, so one pair can be made a cut while the
    // default is on.
    _currentTransitionPreset = named != _TransitionPresets.end() ? *named
                               : _UseDefaultTransition           ? _DefaultTransition
                                                                 : TransitionPreset();
    const Ref<AScreenTransition>& transition = _currentTransitionPreset.Transition();
    _currentTransition = transition ? Clone(*transition) : nullptr;
    return _currentTransitionPreset;
}

Ref<AScreenChangeController> TransitionManager::GetCustomController(ScreenManager& screenManager) {
    if (!_currentTransition) return nullptr;
    // The screen manager is used only when the controller is first made; later calls ignore the
    // argument.
    if (!_defaultController) {
        _defaultController = New<DefaultTransitionScreenChangeController>(
            screenManager, _currentTransitionPreset.WaitForUnloadBeforeLoad(),
            _currentTransitionPreset.WaitFramesAfterLoad(), *_currentTransition);
    }
    // The same object is returned each time, so a reference kept from an earlier change sees these
    // new values too.
    _defaultController->ScreenTransition = _currentTransition;
    _defaultController->WaitForUnloadBeforeLoad = _currentTransitionPreset.WaitForUnloadBeforeLoad();
    _defaultController->LoadDelay = _currentTransitionPreset.WaitFramesAfterLoad();
    return _defaultController;
}

}  // namespace Korrin
