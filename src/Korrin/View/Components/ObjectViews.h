#pragma once

#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// A view that switches something after each request of its parent.
class ASwitchingViewBehaviour : public AViewBehaviour {
public:
    void OnShowView(ABaseParentViewBehaviour* parentView) override;
    void OnHideView(ABaseParentViewBehaviour* parentView) override;

protected:
    virtual void Switch(bool on) = 0;
};

/// Hides all below it from eyes and pointers while the parent view is hidden; the objects stay active. It has no
/// raycaster to switch: the canvas finds the graphics under a pointer itself, and skips those of a group that blocks
/// no raycasts.
class ViewCanvasBehaviour final : public ASwitchingViewBehaviour {
    REFLECTED(ViewCanvasBehaviour);

private:
    void OnWake() override;
    void OnDestroy() override;
    void Switch(bool on) override;

    Weak<CanvasGroup> _canvasGroup;
};

/// Has a list of components enabled only while the parent view is shown.
class ViewComponentDisableBehaviour final : public ASwitchingViewBehaviour {
    REFLECTED(ViewComponentDisableBehaviour);

private:
    void Switch(bool on) override;

    std::vector<Weak<Component>> _DisableTargets;
};

/// The same, for an object that needs a second list.
class ViewUniversalBehaviour final : public ASwitchingViewBehaviour {
    REFLECTED(ViewUniversalBehaviour);

private:
    void Switch(bool on) override;

    std::vector<Weak<Component>> _ComponentsToDisable;
};

/// A parent view whose object is active only while the view above it is shown.
class ViewObjectDeactivateBehaviour final : public ParentViewBehaviour {
    REFLECTED(ViewObjectDeactivateBehaviour);

public:
    void OnShowView(ABaseParentViewBehaviour* parentView) override;
    void OnHideView(ABaseParentViewBehaviour* parentView) override;
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
