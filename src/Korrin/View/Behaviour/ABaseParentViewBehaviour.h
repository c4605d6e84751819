#pragma once

#include "Korrin/View/Behaviour/ABaseViewBehaviour.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// A view that passes each show and hide on to its linked children, in the order of linking, and then runs its own
/// hook. An object has at most one.
class ABaseParentViewBehaviour : public ABaseViewBehaviour, public virtual IParentViewBehaviour {
    REFLECTED(ABaseParentViewBehaviour);

public:
    ABaseParentViewBehaviour() { _linkedViewBehaviors.reserve(8); }

    std::vector<Weak<ABaseViewBehaviour>>& ManualChildViewBehaviours() override { return _ManualChildViewBehaviours; }
    void SetManualChildViewBehaviours(std::vector<Weak<ABaseViewBehaviour>> views) override {
        _ManualChildViewBehaviours = std::move(views);
    }
    bool LinkViewBehavior(ABaseViewBehaviour& view) override;
    bool UnlinkViewBehavior(ABaseViewBehaviour& view) override;
    bool IsViewBehaviorLinked(const ABaseViewBehaviour& view) const override;
    /// Links the manual children, once.
    void TryInit();

    /// These walk the children only; the parent's own state stays as it is.
    bool OnShowViewDelayed(ABaseParentViewBehaviour* parentView, DelayToken& token) override;
    bool OnHideViewDelayed(ABaseParentViewBehaviour* parentView, DelayToken& token) override;
    bool IsExecutionDelayed() const override { return true; }

protected:
    void OnShowInternal() override;
    void OnHideInternal() override;
    void OnLinked(IParentViewBehaviour& parent) override;
    void SendGameEvent_Internal(std::string_view eventID, const Ref<Object>& param) override;

    void OnWake() override { TryInit(); }
    void OnDestroy() override;

private:
    /// False when a child's hook reversed the change, and the newer cascade has done the work.
    bool Cascade(bool show);
    bool CascadeWithin(DelayToken& token, ABaseParentViewBehaviour* parentView, bool show);
    void OnChildDestroyed(ABaseViewBehaviour& child);
    void WarnAboutLink(std::string_view problem) const;

    std::vector<Weak<ABaseViewBehaviour>> _ManualChildViewBehaviours;

    std::vector<Weak<ABaseViewBehaviour>> _linkedViewBehaviors;
    Weak<DelayToken> _currentToken;
    size_t _currentIndex = 0;  ///< The next child that the running cascade will serve.
    int _cascadeNumber = 0;
    bool _showHookPending = false;
    bool _initialized = false;
    bool _stateChangeInProgress = false;
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
