/*
 * Turns the show and hide requests of a parent view into a switch on the object, by one of three
 * means: a canvas group, a list of components, or the active state of the object itself. The first
 * two go through ASwitchingViewBehaviour, which lets the base handle the request and then calls
 * Switch. The third is itself a parent view and overrides the requests directly.
 */
#include "Korrin/View/Components/ObjectViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Korrin/Authoring/FieldAnnotations.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

REFLECT(ViewCanvasBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<CanvasGroup>()));
}

REFLECT(ViewComponentDisableBehaviour, AViewBehaviour) {
    FIELD(_DisableTargets);
}

REFLECT(ViewUniversalBehaviour, AViewBehaviour) {
    FIELD(_ComponentsToDisable);
}

REFLECT(ViewObjectDeactivateBehaviour, ParentViewBehaviour) {}

namespace {

void SetAllEnabled(const std::vector<Weak<Component>>& components, bool enabled) {
    for (const Weak<Component>& component : components) {
        // An entry whose component is gone, or was never set, is skipped, and the rest of the list
        // is still switched.
        if (component) component->SetEnabled(enabled);
    }
}

}  // namespace

void ASwitchingViewBehaviour::OnShowView(ABaseParentViewBehaviour* parentView) {
    AViewBehaviour::OnShowView(parentView);
    Switch(true);
}

void ASwitchingViewBehaviour::OnHideView(ABaseParentViewBehaviour* parentView) {
    AViewBehaviour::OnHideView(parentView);
    Switch(false);
}

void ViewCanvasBehaviour::OnWake() {
    // The group is fetched, or added, before the base wakes, so that a Switch during that call
    // already finds it.
    _canvasGroup = &Owner().GetOrAddComponent<CanvasGroup>();
    _canvasGroup->SetAlpha(1);
    ASwitchingViewBehaviour::OnWake();
}

void ViewCanvasBehaviour::OnDestroy() {
    ASwitchingViewBehaviour::OnDestroy();
    // Cleared only after the base is done, so a Switch during its teardown still reaches the
    // group; later ones return early.
    _canvasGroup = nullptr;
}

void ViewCanvasBehaviour::Switch(bool on) {
    if (!_canvasGroup) return;
    _canvasGroup->SetAlpha(on ? 1 : 0);
    _canvasGroup->SetInteractable(on);
    _canvasGroup->SetBlocksRaycasts(on);
}

void ViewComponentDisableBehaviour::Switch(bool on) {
    SetAllEnabled(_DisableTargets, on);
}

void ViewUniversalBehaviour::Switch(bool on) {
    SetAllEnabled(_ComponentsToDisable, on);
}

void ViewObjectDeactivateBehaviour::OnShowView(ABaseParentViewBehaviour* parentView) {
    ParentViewBehaviour::OnShowView(parentView);
    Owner().SetActive(true);
}

void ViewObjectDeactivateBehaviour::OnHideView(ABaseParentViewBehaviour* parentView) {
    // The base handles the hiding while the object is still active; only then is the object
    // switched off.
    ParentViewBehaviour::OnHideView(parentView);
    Owner().SetActive(false);
}

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
