#pragma once

#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// A view that is tied to one component of its own object. The component follows every request of the parent, even
/// while the view itself stays hidden.
template <class TComponent>
class AComponentViewBehaviour : public AViewBehaviour {
public:
    /// Looked up once: one that is added later is not noticed. May be null.
    TComponent* AttachedComponent() {
        if (!_component) _component = Weak<TComponent>(this->template GetComponent<TComponent>());
        return _component->Get();
    }
    void SetAttachedComponent(TComponent* component) { _component = Weak<TComponent>(component); }
    bool HasAttachedComponent() { return AttachedComponent() != nullptr; }
    bool TryGetAttachedComponent(TComponent*& component) {
        component = AttachedComponent();
        return component != nullptr;
    }

    void OnShowView(ABaseParentViewBehaviour* parentView) override {
        OnViewVisibilityChanged(true);
        AViewBehaviour::OnShowView(parentView);
    }
    void OnHideView(ABaseParentViewBehaviour* parentView) override {
        OnViewVisibilityChanged(false);
        AViewBehaviour::OnHideView(parentView);
    }

protected:
    virtual void OnViewVisibilityChanged(bool state) {}
    /// For the views that switch their component with the parent view; nothing happens without one.
    void SetAttachedComponentEnabled(bool enabled) {
        if (TComponent* component = AttachedComponent()) component->SetEnabled(enabled);
    }

    void OnWake() override {
        AttachedComponent();
        AViewBehaviour::OnWake();
    }
    void OnDestroy() override {
        SetAttachedComponent(nullptr);
        AViewBehaviour::OnDestroy();
    }

private:
    std::optional<Weak<TComponent>> _component;
};

/// Has its component enabled only while the parent view is shown.
template <class TBehaviour>
class AComponentEnablingViewBehaviour : public AComponentViewBehaviour<TBehaviour> {
protected:
    void OnViewVisibilityChanged(bool state) override { this->SetAttachedComponentEnabled(state); }
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
