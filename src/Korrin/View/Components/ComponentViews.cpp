#include "Korrin/View/Components/ComponentViews.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ViewAnimationBehaviour, AViewBehaviour) {}
REFLECT(ViewCameraBehaviour, AViewBehaviour) {}
REFLECT(ViewRectMaskBehaviour, AViewBehaviour) {}
REFLECT(ViewStyledTextBehaviour, AViewBehaviour) {}
REFLECT(ViewMeshRendererBehaviour, AViewBehaviour) {}
REFLECT(ViewTrailRendererBehaviour, AViewBehaviour) {}
REFLECT(ViewParticleSystemBehaviour, AViewBehaviour) {}

REFLECT(ViewAnimatorBehaviour, AViewBehaviour) {
    FIELD(_IgnoreViewVisibility).Alias("IgnoreViewVisibility");
}

REFLECT(ViewUIParticleSystemBehaviour, AViewBehaviour) {
    FIELD(_IgnoreViewVisibility).Alias("IgnoreViewVisibility");
}

REFLECT(ViewCanvasGroupBehaviour, AViewBehaviour) {
    FIELD(_Interactable).Alias("_interactable");
    FIELD(_BlocksRaycasts).Alias("_blocksRaycasts");
}

void ViewCanvasGroupBehaviour::OnViewVisibilityChanged(bool state) {
    CanvasGroup* group = AttachedComponent();
    if (!group) return;
    group->SetAlpha(state ? 1 : 0);
    group->SetInteractable(state && _Interactable);
    group->SetBlocksRaycasts(state && _BlocksRaycasts);
}

}  // namespace Korrin
