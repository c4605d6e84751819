#pragma once

#include "Korrin/View/Behaviour/ABaseParentViewBehaviour.h"

namespace Korrin {
inline namespace View {

/// The parent view on a root object of a screen's scene, other than the controller's own. It links to that controller.
class ScreenRootParentViewBehaviour : public ABaseParentViewBehaviour,
                                      public IChildScreenRootViewBehaviour,
                                      public IChildParentViewBehaviour {
    REFLECTED(ScreenRootParentViewBehaviour);

public:
    void FindAndLinkToScreenController() override;
    ViewBehaviourLinkType LinkType() const override { return _LinkType; }
    void SetLinkType(ViewBehaviourLinkType type) override {
        _LinkType = type;
        RefreshEditorParentLink();
    }

protected:
    void ThisClassShouldNotBeInheritedDirectly() override {}
    void OnWake() override;

private:
    ViewBehaviourLinkType _LinkType = ViewBehaviourLinkType::Dynamic;
};

}  // namespace View
}  // namespace Korrin
