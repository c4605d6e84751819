#include "Korrin/View/Screens/Transitions/SwipeTransitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Screens/BaseScreenController.h"
#include "Korrin/View/Screens/ScreenDetail.h"

namespace Korrin {

REFLECT(SwipeTransition, AScreenTransition) {
    type.With(AssetMenu("Korrin/View/ScreenTransition/Swipe", "SwipeTransition"));
    FIELD(_Direction);
    FIELD(_Ease);
    FIELD(_Duration);
}

REFLECT(ScreenshotSwipeTransition, SwipeTransition) {
    type.With(AssetMenu("Korrin/View/ScreenTransition/Screenshot Swipe", "ScreenshotSwipeTransition"));
    FIELD(_ScreenshotController);
}

ISwipeTransitionController* SwipeTransition::FindController(const IScreenDetail& screenDetail,
                                                            std::string_view which) const {
    const BaseScreenController* screen = screenDetail.ScreenController();
    auto* controller = screen ? screen->GetComponent<ISwipeTransitionController>() : nullptr;
    if (!controller) {
        Debug::LogErrorFormat("{} Animate() - ISwipeTransitionController not found on {} screen!", TypeName(), which);
    }
    return controller;
}

Task<> SwipeTransition::OnOldScreenClosing(Ref<IScreenDetail> screenDetail) {
    _leaving = FindController(*screenDetail, "old");
    return {};
}

Task<> SwipeTransition::OnNewScreenLoaded(Ref<IScreenDetail> screenDetail) {
    _arriving = FindController(*screenDetail, "new");
    return {};
}

Task<> SwipeTransition::Animate(bool) {
    if (!_leaving || !_arriving) return {};
    _leaving->Mode = SwipeMode::Leaving;
    _arriving->Mode = SwipeMode::Arriving;
    _leaving->Direction = _arriving->Direction = _Direction;
    PrepareLeaving();
    _arriving->PrepareAnimation();
    return Play(_Duration, _Ease, [this](float value) {
        _leaving->Animate(value);
        _arriving->Animate(value);
    });
}

void SwipeTransition::Cleanup() {
    AScreenTransition::Cleanup();
    if (_leaving) _leaving->CleanUpAfterAnimation();
    if (_arriving) _arriving->CleanUpAfterAnimation();
}

Task<> ScreenshotSwipeTransition::OnOldScreenClosing(Ref<IScreenDetail>) {
    _leaving = _ScreenshotController;
    _leaving->PrepareAnimation();
    return {};
}

}  // namespace Korrin
