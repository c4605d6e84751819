/*
 * Decides when a view counts as shown and finds the parent it links to. Parent requests, enabling,
 * disabling and forced hiding all end in UpdateVisibility, which weighs them together and runs the
 * show or hide hook. Linking searches the scene for a parent, whereas unlinking travels as a game
 * event up the event tree.
 */
#include "Korrin/View/Behaviour/ABaseViewBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Scene.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

REFLECT(ABaseViewBehaviour, EventBehaviour) {}

void ABaseViewBehaviour::SetForceHidden(bool hidden) {
    _isForceHidden = hidden;
    // Lifting the flag only asks for Shown: while the parent does not want the view,
    // UpdateVisibility works out Hidden and returns.
    UpdateVisibility(hidden ? ShowState::Hidden : ShowState::Shown);
}

void ABaseViewBehaviour::OnShowView(ABaseParentViewBehaviour*) {
    _isViewVisible = true;
    UpdateVisibility(ShowState::Shown);
}

void ABaseViewBehaviour::OnHideView(ABaseParentViewBehaviour*) {
    _isViewVisible = false;
    UpdateVisibility(ShowState::Hidden);
}

bool ABaseViewBehaviour::OnShowViewDelayed(ABaseParentViewBehaviour* parentView, DelayToken&) {
    // One view has nothing to spread over frames, so the token is ignored and true ends the
    // caller's repeats.
    OnShowView(parentView);
    return true;
}

bool ABaseViewBehaviour::OnHideViewDelayed(ABaseParentViewBehaviour* parentView, DelayToken&) {
    OnHideView(parentView);
    return true;
}

void ABaseViewBehaviour::UpdateVisibility(ShowState desired) {
    const bool shown = _isViewVisible && Owner().ActiveInHierarchy() && !_isForceHidden;
    // Drops a request that disagrees with the inputs or changes nothing. Shown on an inactive
    // object is dropped, but _isViewVisible keeps the wish and OnEnable asks again. The first
    // Hidden leaves Undefined, so OnHide can run before any OnShow.
    if (desired != (shown ? ShowState::Shown : ShowState::Hidden) || desired == _showState) return;
    // Set before the hook, so that a repeated request from inside it returns early.
    _showState = desired;
    shown ? OnShowInternal() : OnHideInternal();
}

IParentViewBehaviour* ABaseViewBehaviour::GetParentViewBehaviour() const {
    const bool isParent = Cast<IParentViewBehaviour>(this) != nullptr;
    if (!isParent && Cast<IChildScreenRootViewBehaviour>(this)) return GetMasterView();
    // A parent view starts one object higher, or it could find itself.
    const SceneObject* first = isParent ? Owner().Parent() : &Owner();
    return first ? first->GetComponentInParent<IParentViewBehaviour>(Inactive::Include) : nullptr;
}

bool ABaseViewBehaviour::TryGetParentViewBehaviour(IParentViewBehaviour*& parent) const {
    parent = GetParentViewBehaviour();
    return parent != nullptr;
}

bool ABaseViewBehaviour::TryGetMasterView(IMasterViewBehaviour*& master) const {
    master = GetMasterView();
    return master != nullptr;
}

IMasterViewBehaviour* ABaseViewBehaviour::GetMasterView() const {
    if (!Owner().GetScene()) return nullptr;
    for (const Ref<SceneObject>& root : Owner().GetScene()->Roots()) {
        if (auto* master = root->GetComponent<IMasterViewBehaviour>()) return master;
    }
    return nullptr;
}

bool ABaseViewBehaviour::FindAndLinkToParentBehaviour() {
    IParentViewBehaviour* parent = nullptr;
    if (!TryGetParentViewBehaviour(parent)) return false;
    parent->LinkViewBehavior(*this);
    return true;
}

void ABaseViewBehaviour::UnlinkFromParentBehaviour() {
    SendGameEventSkipSelf_Internal(UNLINK_VIEW_REQUEST_EVENT, this);
}

void ABaseViewBehaviour::RefreshEditorParentLink() {
    IParentViewBehaviour* parent = GetParentViewBehaviour();
    if (!parent) return;
    const auto* child = Cast<IChildViewBehaviour>(this);
    std::vector<Weak<ABaseViewBehaviour>>& manual = parent->ManualChildViewBehaviours();
    // Changing Dynamic to Manual appends the view once; changing Manual to External erases it.
    if (!child || child->LinkType() != ViewBehaviourLinkType::Manual) {
        std::erase(manual, this);
    } else if (std::find(manual.begin(), manual.end(), this) == manual.end()) {
        manual.push_back(this);
    }
}

void ABaseViewBehaviour::Relink() {
    IParentViewBehaviour* parent = GetParentViewBehaviour();
    if (parent && parent->IsViewBehaviorLinked(*this)) return;
    UnlinkFromParentBehaviour();
    if (parent) parent->LinkViewBehavior(*this);
}

void ABaseViewBehaviour::OnDestroy() {
    OnDestroyed(*this);
    // Hides before the base clears OnGameEvent, so OnHide can still send events upwards. Overrides
    // of OnHideView must accept the null parent.
    if (_isViewVisible) OnHideView(nullptr);
    EventBehaviour::OnDestroy();
}

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
