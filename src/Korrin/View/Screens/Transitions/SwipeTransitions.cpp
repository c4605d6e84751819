/*
 * Runs a swipe by driving two controllers with the same eased progress, one for the old screen and
 * one for the new. The closing and loading callbacks find the controllers, Animate sets them up
 * and plays, and Cleanup lets both restore what they changed. The screenshot variant replaces only
 * the leaving side with its own controller.
 */
#include "Korrin/View/Screens/Transitions/SwipeTransitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Screens/BaseScreenController.h"
#include "Korrin/View/Screens/ScreenDetail.h"

namespace Korrin {

REFLECT(SwipeTransition, AScreenTransition) {
    type.With(AssetMenu("Korrin/View/ScreenTransition/Swipe", "SwipeTransition"));
    FIELD(Direction);
    FIELD(_Ease);
    FIELD(Duration);
}

REFLECT(ScreenshotSwipeTransition, SwipeTransition) {
    type.With(AssetMenu("Korrin/View/ScreenTransition/Screenshot Swipe", "ScreenshotSwipeTransition"));
    FIELD(ScreenshotController);
}

// Looks on the object of the screen's controller. A screen without a controller is treated like
// one without a swipe component: the error is logged and null returned.
ISwipeTransitionController* SwipeTransition::FindController(const IScreenDetail& screenDetail,
                                                            std::string_view errorIfMissing) const {
    const BaseScreenController* screen = screenDetail.ScreenController();
    auto* controller = screen ? screen->GetComponent<ISwipeTransitionController>() : nullptr;
    if (!controller) {
        Debug::LogErrorFormat("{}{}", TypeName(), errorIfMissing);
    }
    return controller;
}

Task<> SwipeTransition::OnOldScreenClosing(Ref<IScreenDetail> screenDetail) {
    Controller1 = FindController(*screenDetail, " Animate() - ISwipeTransitionController not found on old screen!");
    return {};
}

Task<> SwipeTransition::OnNewScreenLoaded(Ref<IScreenDetail> screenDetail) {
    Controller2 = FindController(*screenDetail, " Animate() - ISwipeTransitionController not found on new screen!");
    return {};
}

Task<> SwipeTransition::Animate(bool) {
    // With either side missing there is no swipe at all, rather than one screen moving alone.
    if (!Controller1 || !Controller2) return {};
    Controller1->SetMode(SwipeMode::Leaving);
    Controller2->SetMode(SwipeMode::Arriving);
    Controller1->SetDirection(Direction);
    Controller2->SetDirection(Direction);
    // Does nothing in the screenshot variant, whose picture was already taken in
    // OnOldScreenClosing; preparing again would capture a second one.
    PrepareLeaving();
    Controller2->PrepareAnimation();
    return Play(Duration, _Ease, [this](float value) {
        Controller1->Animate(value);
        Controller2->Animate(value);
    });
}

void SwipeTransition::Cleanup() {
    AScreenTransition::Cleanup();
    // Also reached when Animate never prepared them, which the controllers allow for.
    if (Controller1) Controller1->CleanUpAfterAnimation();
    if (Controller2) Controller2->CleanUpAfterAnimation();
}

Task<> ScreenshotSwipeTransition::OnOldScreenClosing(Ref<IScreenDetail>) {
    // Set in place of a lookup, so the old screen isn't searched and no error is logged for it.
    Controller1 = ScreenshotController;
    Controller1->PrepareAnimation();
    return {};
}

}  // namespace Korrin
