#pragma once

#include "Korrin/View/Behaviour/ABaseParentViewBehaviour.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// The way in which a view becomes a child: when it wakes, it links itself to the parent view above it, and is shown at
/// once if that one is. So an OnWake of a subclass does its own work first and calls this one last.
template <class Base>
class AChildView : public Base, public virtual IChildViewBehaviour {
public:
    ViewBehaviourLinkType LinkType() const override { return _LinkType; }
    void SetLinkType(ViewBehaviourLinkType type) override {
        _LinkType = type;
        this->RefreshEditorParentLink();
    }

protected:
    void ThisClassShouldNotBeInheritedDirectly() override {}

    void OnWake() override {
        Base::OnWake();
        if (_LinkType == ViewBehaviourLinkType::Dynamic) this->FindAndLinkToParentBehaviour();
        _isViewBehaviourInitialized = true;
    }

    void OnParentChanged() override {
        if (_isViewBehaviourInitialized && _RelinkOnParentChange && _LinkType == ViewBehaviourLinkType::Dynamic)
            this->Relink();
    }

    ViewBehaviourLinkType _LinkType = ViewBehaviourLinkType::Dynamic;
    bool _RelinkOnParentChange = true;

private:
    bool _isViewBehaviourInitialized = false;
};

/// A view without views of its own. Override OnShow and OnHide.
class AViewBehaviour : public AChildView<ABaseViewBehaviour> {
    REFLECTED(AViewBehaviour);
};

/// A view that is the parent of the views below it, and the child of the one above.
class ParentViewBehaviour : public AChildView<ABaseParentViewBehaviour>, public IChildParentViewBehaviour {
    REFLECTED(ParentViewBehaviour);
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
