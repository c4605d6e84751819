#pragma once

#include "Korrin/View/Behaviour/EventBehaviour.h"
#include "Korrin/View/Behaviour/ViewContracts.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

class ABaseParentViewBehaviour;
class DelayToken;

/// The base of every view. A view is shown while its parent wants it visible, its object is active and it is not
/// forced hidden; OnShow and OnHide run when that changes. Derive from AViewBehaviour, ParentViewBehaviour or one of
/// the window and screen controllers.
class ABaseViewBehaviour : public EventBehaviour, public virtual IViewBehaviour {
    REFLECTED(ABaseViewBehaviour);

public:
    static constexpr std::string_view UNLINK_VIEW_REQUEST_EVENT = "__VIEW_UNLINK__";

    bool IsLinked() const { return _isLinked; }
    /// Whether the parent wants it shown.
    bool IsViewVisible() const { return _isViewVisible; }
    bool IsVisible() const { return _showState == ShowState::Shown; }
    ShowState GetShowState() const { return _showState; }
    bool ForceHide() const { return _isForceHidden; }
    void SetForceHidden(bool hidden);
    void SetForceHide(bool hidden) { SetForceHidden(hidden); }

    /// The parent's requests; `parentView` may be null.
    virtual void OnShowView(ABaseParentViewBehaviour* parentView);
    virtual void OnHideView(ABaseParentViewBehaviour* parentView);
    /// The same within a budget. Until they answer true, call again with the same token.
    virtual bool OnShowViewDelayed(ABaseParentViewBehaviour* parentView, DelayToken& token);
    virtual bool OnHideViewDelayed(ABaseParentViewBehaviour* parentView, DelayToken& token);
    virtual bool IsExecutionDelayed() const { return false; }

    /// The nearest parent view above, on active and inactive objects alike.
    IParentViewBehaviour* GetParentViewBehaviour() const;
    bool TryGetParentViewBehaviour(IParentViewBehaviour*& parent) const;
    /// The master view on a root object of this view's scene.
    IMasterViewBehaviour* GetMasterView() const;
    bool TryGetMasterView(IMasterViewBehaviour*& master) const;
    /// False when there is no parent view.
    bool FindAndLinkToParentBehaviour();
    void UnlinkFromParentBehaviour();
    /// Keeps this view in its parent's manual list exactly while its link type is Manual, so that an authored list
    /// follows the link types.
    void RefreshEditorParentLink();

    ListenerList<ABaseViewBehaviour&> OnDestroyed;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnShowInternal() { OnShow(); }
    virtual void OnHideInternal() { OnHide(); }
    virtual void OnLinked(IParentViewBehaviour& parent) { _isLinked = true; }
    virtual void OnUnlinked() { _isLinked = false; }
    /// Implemented, as nothing, by the five classes that views derive from.
    virtual void ThisClassShouldNotBeInheritedDirectly() = 0;

    /// Moves the link to the parent view that is above the object now.
    void Relink();

    void OnEnable() override { UpdateVisibility(ShowState::Shown); }
    void OnDisable() override { UpdateVisibility(ShowState::Hidden); }
    void OnDestroy() override;

private:
    friend class ABaseParentViewBehaviour;

    void UpdateVisibility(ShowState desired);

    ShowState _showState = ShowState::Undefined;
    bool _isLinked = false;
    bool _isViewVisible = false;
    bool _isForceHidden = false;
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
