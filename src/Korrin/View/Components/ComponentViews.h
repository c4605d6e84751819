#pragma once

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/TrailRenderer.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ParticleGraphic.h"
#include "Engine/UI/RectMask.h"
#include "Korrin/View/Components/AComponentViewBehaviour.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// Switches a clip player with the parent view.
class ViewAnimationBehaviour final : public AComponentEnablingViewBehaviour<ClipPlayer> {
    REFLECTED(ViewAnimationBehaviour);
};

/// Switches a camera with the parent view.
class ViewCameraBehaviour final : public AComponentEnablingViewBehaviour<Camera> {
    REFLECTED(ViewCameraBehaviour);
};

/// Switches a mask with the parent view.
class ViewRectMaskBehaviour final : public AComponentEnablingViewBehaviour<RectMask> {
    REFLECTED(ViewRectMaskBehaviour);
};

/// Switches a label with the parent view.
class ViewStyledTextBehaviour final : public AComponentEnablingViewBehaviour<Text> {
    REFLECTED(ViewStyledTextBehaviour);
};

/// Switches a model with the parent view.
class ViewMeshRendererBehaviour final : public AComponentViewBehaviour<MeshRenderer> {
    REFLECTED(ViewMeshRendererBehaviour);

private:
    void OnViewVisibilityChanged(bool state) override { SetAttachedComponentEnabled(state); }
};

/// Switches a trail with the parent view.
class ViewTrailRendererBehaviour final : public AComponentViewBehaviour<TrailRenderer> {
    REFLECTED(ViewTrailRendererBehaviour);

private:
    void OnViewVisibilityChanged(bool state) override { SetAttachedComponentEnabled(state); }
};

/// Switches its component with the parent view, unless it was authored to leave it alone.
template <class TComponent>
class AOptionallyEnablingViewBehaviour : public AComponentViewBehaviour<TComponent> {
protected:
    void OnViewVisibilityChanged(bool state) override {
        if (!_IgnoreViewVisibility) this->SetAttachedComponentEnabled(state);
    }

    bool _IgnoreViewVisibility = false;
};

/// Switches an animator with the parent view.
class ViewAnimatorBehaviour final : public AOptionallyEnablingViewBehaviour<Animator> {
    REFLECTED(ViewAnimatorBehaviour);
};

/// Switches the particles of the interface with the parent view.
class ViewUIParticleSystemBehaviour final : public AOptionallyEnablingViewBehaviour<ParticleGraphic> {
    REFLECTED(ViewUIParticleSystemBehaviour);
};

/// Switches a particle system with the parent view, so that a hidden screen simulates nothing.
class ViewParticleSystemBehaviour final : public AComponentViewBehaviour<ParticleSystem> {
    REFLECTED(ViewParticleSystemBehaviour);

private:
    void OnViewVisibilityChanged(bool state) override { SetAttachedComponentEnabled(state); }
};

/// Makes a canvas group transparent, and deaf to pointers, while the parent view is hidden.
class ViewCanvasGroupBehaviour final : public AComponentViewBehaviour<CanvasGroup> {
    REFLECTED(ViewCanvasGroupBehaviour);

private:
    void OnViewVisibilityChanged(bool state) override;

    bool _Interactable = true;
    bool _BlocksRaycasts = true;
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
