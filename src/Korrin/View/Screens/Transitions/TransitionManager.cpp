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

REFLECT(TransitionManager, ABaseServiceManager) {
    FIELD(_UseDefaultTransition).Alias("UseDefaultTransition");
    FIELD(_DefaultTransition).Alias("DefaultTransition");
    FIELD(_TransitionPresets).Alias("TransitionPresets");
}

TransitionPreset TransitionManager::PrepareTransition(std::string_view oldScreenID, std::string_view newScreenID) {
    for (const TransitionPreset& preset : _TransitionPresets) {
        if (preset.FromScreen == oldScreenID && preset.ToScreen == newScreenID)
            return _currentTransitionPreset = preset;
    }
    return _currentTransitionPreset = _UseDefaultTransition ? _DefaultTransition : TransitionPreset();
}

Ref<AScreenChangeController> TransitionManager::GetCustomController(ScreenManager& screenManager) {
    const TransitionPreset& preset = _currentTransitionPreset;
    if (!preset.Transition()) return nullptr;
    return New<DefaultTransitionScreenChangeController>(screenManager, preset.WaitForUnloadBeforeLoad(),
                                                        preset.WaitFramesAfterLoad(), *Clone(*preset.Transition()));
}

}  // namespace Korrin
