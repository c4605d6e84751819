/*
 * Registers the views that tie one engine component to the visibility of the parent view, and
 * holds the one reaction too long for the header. Each registration names the component type that
 * has to be attached to the same behaviour. Showing or hiding the parent ends in
 * OnViewVisibilityChanged, which for the canvas group sets three properties instead of an enabled
 * flag.
 */
#include "Korrin/View/Components/ComponentViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Authoring/FieldAnnotations.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

REFLECT(ViewAnimationBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<ClipPlayer>()));
}
REFLECT(ViewCameraBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<Camera>()));
}
REFLECT(ViewRectMaskBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<RectMask>()));
}
REFLECT(ViewStyledTextBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<Text>()));
}
REFLECT(ViewMeshRendererBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<MeshRenderer>()));
}
REFLECT(ViewTrailRendererBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<TrailRenderer>()));
}
REFLECT(ViewParticleSystemBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<ParticleSystem>()));
}

REFLECT(ViewAnimatorBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<Animator>()));
    // The field lives in the template AOptionallyEnablingViewBehaviour, which has no registration
    // of its own, so each concrete class has to list it here.
    FIELD(_IgnoreViewVisibility).Alias("IgnoreViewVisibility");
}

REFLECT(ViewUIParticleSystemBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<ParticleGraphic>()));
    FIELD(_IgnoreViewVisibility).Alias("IgnoreViewVisibility");
}

REFLECT(ViewCanvasGroupBehaviour, AViewBehaviour) {
    type.With(RequiredAttachedViewBehaviourAttribute(TypeOf<CanvasGroup>()));
    FIELD(_Interactable).Alias("_interactable");
    FIELD(_BlocksRaycasts).Alias("_blocksRaycasts");
}

// While shown, the group gets its authored flags back: with _Interactable false and
// _BlocksRaycasts true it ends at alpha 1, not interactable, yet still stopping raycasts. While
// hidden all three are off, whatever was authored.
void ViewCanvasGroupBehaviour::OnViewVisibilityChanged(bool state) {
    CanvasGroup* group = AttachedComponent();
    if (!group) return;
    group->SetAlpha(state ? 1 : 0);
    group->SetInteractable(state && _Interactable);
    group->SetBlocksRaycasts(state && _BlocksRaycasts);
}

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
